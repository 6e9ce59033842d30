#pragma once
// The sound of the game scene: the music loop, fading in when the scene starts and out when it
// goes, and the effects of a play, each started by the game event it belongs to: drawing (every
// SoundFactory::drawSoundDistance of line), the swarm while the bees are out (from the drop to
// the end of the play), a sting when a dog dies, and the win or lose tune. Everything plays
// through AudioManager, so it follows the sound and music settings. Lives with the game scene;
// the loops it started are faded out when it is destroyed. Main thread.
#include "engine/core/objects/Object.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/singletons/CachedComponent.h"
#include "framework/presentation/audio/AudioScript.h"
#include "game/events/GameEvents.h"

namespace Game {

class GameSounds : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<GameSounds>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>();
    }

private:
    void StaticBus_LevelLoaded(const EventLevelLoaded& e);
    void StaticBus_DrawLine(const EventDrawLine& e);
    void StaticBus_DrawComplete(const EventDrawComplete& e);
    void StaticBus_PawloDie(const EventPawloDie& e);
    void StaticBus_GameEnd(const EventGameEnd& e);
    // Fades a loop out; the player is the pool's again afterwards, so the handle is dropped.
    static void FadeOut(Engine::Ref<KilnFramework::Runtime::AudioScript>& loop, float duration);

    Engine::Ref<KilnFramework::Runtime::AudioScript> _music;
    Engine::Ref<KilnFramework::Runtime::AudioScript> _bees;
    float _drawnSinceSound = 0;
};

}  // namespace Game
