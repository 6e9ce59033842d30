#pragma once
// A hive: when the line is released it releases `_count` bees, one every `_spawnRate` seconds of
// game time, each a copy of the bee template under the hive. Hives left of the centre face right.
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/core/singletons/CachedComponent.h"
#include "game/events/GameEvents.h"

namespace Game {

class Hive : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    void SpawnBee();
    int spawned() const { return _spawned; }

    static void Reflect(Engine::TypeBuilder<Hive>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_renderer", &Hive::_renderer)
            .Field("_beeTemplate", &Hive::_beeTemplate)
            .Field("_spawnRate", &Hive::_spawnRate)
            .Field("_count", &Hive::_count);
    }

private:
    void StaticBus_DrawComplete(const EventDrawComplete& e);

    Engine::Ref<Engine::SpriteRenderer> _renderer;
    Engine::Ref<Engine::SceneObject> _beeTemplate;
    float _spawnRate = 1;
    int _count = 3;
    Engine::Sequence _sequence;
    int _spawned = 0;
};

}  // namespace Game
