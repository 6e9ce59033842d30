#pragma once
// On the drawn line's body: the thud of its first landing after each drop, when it hits at
// least SoundFactory::lineLandMinSpeed. Armed by the drop (EventDrawComplete), disarmed by the
// landing and by a new level. Main thread.
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class LineLandSound : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<LineLandSound>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>();
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e) { _armed = true; }
    void StaticBus_LevelLoaded(const EventLevelLoaded& e) { _armed = false; }

    bool _armed = false;
};

}  // namespace Game
