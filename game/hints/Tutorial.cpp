/*
 * Builds the hand's animation from the level's hint path: one move for each pair of neighbouring
 * points, then a pause, repeated without end. A load event starts it; a completed draw, the next
 * load or destruction stops it through the one stored sequence.
 */
#include "game/hints/Tutorial.h"

#include "engine/core/objects/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"

ENGINE_REGISTER_TYPE(Game::Tutorial, "Game.Tutorial")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void Tutorial::Awake() {
    StaticBus<EventLevelLoaded>::Subscribe({this, &Tutorial::StaticBus_LevelLoaded});
    StaticBus<EventDrawComplete>::Subscribe({this, &Tutorial::StaticBus_DrawComplete});
}

void Tutorial::OnDestroy() {
    _sequence.Kill();
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &Tutorial::StaticBus_LevelLoaded});
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Tutorial::StaticBus_DrawComplete});
}

void Tutorial::ShowHand(bool shown) {
    if (_handTransform) _handTransform->sceneObject()->SetActive(shown);
}

void Tutorial::StaticBus_LevelLoaded(const EventLevelLoaded& e) {
    // The old sequence ends before any check, so a level that shows no hand doesn't leave it
    // running.
    _sequence.Kill();
    const Level* level = e.level();
    if (DataMaster::levelIndex() != 0 || !level || level->hintPoints().empty() || !_handTransform) {
        ShowHand(false);
        return;
    }
    const auto& points = level->hintPoints();
    ShowHand(true);
    _handTransform->position(points[0]);
    _sequence = Engine::Tweens::MakeSequence();
    for (size_t k = 1; k < points.size(); ++k) {
        // Time is distance over speed, so 6 units at the default speed of 4 take 1.5 seconds. A
        // path of one point adds no move, and the hand rests there.
        float length = Engine::Vector3::Distance(points[k - 1], points[k]);
        _sequence.Append(Engine::TransformTweens::Move(_handTransform.get(), points[k], length / _moveSpeed));
    }
    _sequence.AppendInterval(_loopDelay);
    _sequence.SetLoops(-1, Engine::LoopType::Restart);
}

void Tutorial::StaticBus_DrawComplete(const EventDrawComplete&) {
    _sequence.Kill();
    ShowHand(false);
}

}  // namespace Game
