#pragma once
// A scene component of which one instance per concrete type T is reachable through instance().
//
// instance(): none once T received the application-quit hook; else the registered live
// instance; else the first active T the engine finds in the loaded scenes; else a new scene
// object named after T's registered name ("KilnFramework.Runtime.AudioManager") carrying a new T.
// The creation hook (Awake) registers this component unless instance() answers another live
// one, in which case this component's whole scene object is destroyed. Persistent types
// (_dontDestroyOnLoad() true, the default) then move under SingletonService::parent(), keeping
// their world placement, and so survive scene loads. Subclasses that override Awake, OnDestroy
// or OnApplicationQuit call the base first.
//
// Concrete T must be registered (ENGINE_REGISTER_TYPE) so its object gets its proper name.
// The static state belongs to one application run: Runtime::Init clears it, so the quit flag
// (never cleared within a run) does not outlive Runtime::Shutdown. Main thread.
#include "engine/core/logging/Log.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/scenes/SceneManager.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/core/singletons/SingletonService.h"

namespace KilnFramework::Runtime {

namespace detail {
// Adds a function run at every Runtime::Init, before any scene exists.
void AddRunReset(void (*reset)());
}  // namespace detail

template <class T>
class SceneSingleton : public CachedComponent {
public:
    static T* instance() {
        EnsureReset();
        if (s_applicationIsQuitting) return nullptr;
        if (T* live = s_instance.get()) return live;
        s_instance = Engine::SceneManager::FindObjectOfType<T>();
        if (!s_instance) s_instance = Instantiate();
        return s_instance.get();
    }
    static bool hasInstance() { return static_cast<bool>(s_instance); }
    static bool isDestroyed() { return s_isDestroyed; }

protected:
    virtual bool _dontDestroyOnLoad() const { return true; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* resolved = instance();
        if (resolved && resolved != self) {
            Engine::Object::Destroy(sceneObject());
            return;
        }
        s_instance = self;
        s_isDestroyed = false;
        if (_dontDestroyOnLoad()) transform()->SetParent(SingletonService::parent(), true);
    }
    void OnDestroy() override {
        if (!s_instance || s_instance.get() == this) s_instance.reset();
        s_isDestroyed = true;
    }
    void OnApplicationQuit() override {
        s_instance.reset();
        s_isDestroyed = true;
        s_applicationIsQuitting = true;
    }

private:
    static T* Instantiate() {
        if (!Engine::TypeRegistry::Of<T>())
            Engine::Debug::LogWarning(
                "SceneSingleton: type not registered, its object gets a mangled name: " +
                Engine::TypeRegistry::NameOf<T>());
        Engine::Scene* scene = Engine::SceneManager::activeScene();
        if (!scene) scene = Engine::SceneManager::persistentScene();
        Engine::SceneObject* o = Engine::SceneObject::Create(Engine::TypeRegistry::NameOf<T>(), scene);
        return o->AddComponent<T>();
    }
    static void EnsureReset() {
        static const bool registered = (detail::AddRunReset([] {
                                            s_instance.reset();
                                            s_applicationIsQuitting = false;
                                            s_isDestroyed = false;
                                        }),
                                        true);
        (void)registered;
    }

    static inline Engine::Ref<T> s_instance;
    static inline bool s_applicationIsQuitting = false;
    static inline bool s_isDestroyed = false;
};

}  // namespace KilnFramework::Runtime
