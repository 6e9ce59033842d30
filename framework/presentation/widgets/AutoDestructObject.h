#pragma once
// Removes its object _delay seconds (unscaled) after each enabling: raises OnDestruct, then hides
// the object (_deactiveOnly) or destroys it. Disabling cancels the pending removal and enabling
// starts a full new delay, so a hidden object taken from a pool hides itself again after each
// showing. A delay of 0 removes the object at the next tween update, never inside the enabling
// call. Main thread.
#include "engine/core/events/Event.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class AutoDestructObject : public CachedComponent {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    void Destruct();
    Engine::Event<> OnDestruct;

    static void Reflect(Engine::TypeBuilder<AutoDestructObject>& t) {
        t.Base<CachedComponent>()
            .Field("_delay", &AutoDestructObject::_delay)
            .Field("_deactiveOnly", &AutoDestructObject::_deactiveOnly);
    }

private:
    float _delay = 0;
    bool _deactiveOnly = false;
    Engine::Tween _tween;
};

}  // namespace KilnFramework::Runtime
