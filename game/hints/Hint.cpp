/*
 * Carries a hint from the advert to the screen: the rewarded button's outcome reaches HintButton,
 * which raises eventActiveHint, and Hint answers by copying the level's hint path into its line
 * renderer. Hint keeps the level from the last load event, so a load has to come before a hint can
 * show.
 */
#include "game/hints/Hint.h"

#include "engine/core/objects/SceneObject.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"

ENGINE_REGISTER_TYPE(Game::HintButton, "Game.HintButton")
ENGINE_REGISTER_TYPE(Game::Hint, "Game.Hint")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void HintButton::Awake() {
    if (_btnHint) _btnHint->eventRewarded.Subscribe({this, &HintButton::BtnHint_EventRewarded});
}

void HintButton::OnDestroy() {
    if (_btnHint) _btnHint->eventRewarded.Unsubscribe({this, &HintButton::BtnHint_EventRewarded});
}

void HintButton::SetEnabled(bool enabled) {
    if (_btnHint) _btnHint->sceneObject()->SetActive(enabled);
}

void HintButton::BtnHint_EventRewarded(bool isRewarded) {
    // Any other outcome raises nothing and leaves the button as it is, still on offer.
    if (isRewarded) eventActiveHint.Invoke();
}

void Hint::Awake() {
    _button = GetComponent<HintButton>();
    _lineRenderer = GetComponentInChildren<Engine::LineRenderer>(true);
    if (_button) _button->eventActiveHint.Subscribe({this, &Hint::Button_EventActiveHint});
    StaticBus<EventLevelLoaded>::Subscribe({this, &Hint::StaticBus_LevelLoaded});
    StaticBus<EventDrawComplete>::Subscribe({this, &Hint::StaticBus_DrawComplete});
}

void Hint::OnDestroy() {
    if (_button) _button->eventActiveHint.Unsubscribe({this, &Hint::Button_EventActiveHint});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &Hint::StaticBus_LevelLoaded});
    StaticBus<EventDrawComplete>::Unsubscribe({this, &Hint::StaticBus_DrawComplete});
}

void Hint::StaticBus_LevelLoaded(const EventLevelLoaded& e) {
    _level = e.level();
    if (_lineRenderer) {
        // Drops the previous level's path, so that its points can't show over the new level.
        _lineRenderer->enabled(false);
        _lineRenderer->positionCount(0);
    }
    // Index 0 skips the offer and draws the path at once through Active, which also hides the
    // button.
    if (DataMaster::levelIndex() != 0) {
        if (_button) _button->SetEnabled(true);
        return;
    }
    Active();
}

void Hint::StaticBus_DrawComplete(const EventDrawComplete&) {
    if (_lineRenderer) _lineRenderer->enabled(false);
    if (_button) _button->SetEnabled(false);
}

void Hint::Button_EventActiveHint() {
    Active();
}

void Hint::Active() {
    // Hidden before the checks, so the button goes even when the level has no hint points and no
    // line is drawn.
    if (_button) _button->SetEnabled(false);
    if (!_level || _level->hintPoints().empty() || !_lineRenderer) return;
    _lineRenderer->enabled(true);
    _lineRenderer->positionCount(static_cast<int>(_level->hintPoints().size()));
    _lineRenderer->SetPositions(_level->hintPoints());
}

}  // namespace Game
