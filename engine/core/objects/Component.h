#pragma once
// A component lives on a scene object, which owns it. Hooks are virtual and empty by default; a
// component overrides only those it uses. The runtime calls them in the frame order of the
// engine (see Runtime.h). Engine-side components (transforms, renderers, bodies) answer false to
// usesFrameHooks() and so never enter the per-frame lists.
#include <string>
#include "engine/core/objects/Object.h"
#include "engine/core/runtime/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class Collision2D;
class Collider2D;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const override;
    void name(std::string value) override;

    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;
    bool wasAwoken() const { return awoken_; }
    bool wasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    virtual bool usesFrameHooks() const { return true; }
    // Whether an object may carry several components of this kind (transforms: no).
    virtual bool allowMultiple() const { return true; }

    // Routines run while the owning object is active; deactivating it stops them.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class Lifecycle;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int frameSlot_ = -1;          // index in the runtime's frame list while enabled
};

}  // namespace Engine

// Template members are defined in SceneObject.h, which needs the complete Component.
#include "engine/core/objects/SceneObject.h"
