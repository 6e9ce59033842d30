#include "game/ink/Ink.h"

#include "engine/core/math/Mathf.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/DataMaster.h"
#include "game/data/Level.h"

ENGINE_REGISTER_TYPE(Game::Ink, "Game.Ink")

namespace Game {

using KilnFramework::Runtime::StaticBus;

void Ink::Awake() {
    _bar = GetComponent<InkBar>();
    StaticBus<EventLevelLoaded>::Subscribe({this, &Ink::StaticBus_LevelLoaded});
    StaticBus<EventDrawLine>::Subscribe({this, &Ink::StaticBus_DrawLine});
    StaticBus<EventGameEnd>::Subscribe({this, &Ink::StaticBus_GameEnd});
}

void Ink::OnDestroy() {
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &Ink::StaticBus_LevelLoaded});
    StaticBus<EventDrawLine>::Unsubscribe({this, &Ink::StaticBus_DrawLine});
    StaticBus<EventGameEnd>::Unsubscribe({this, &Ink::StaticBus_GameEnd});
}

void Ink::StaticBus_LevelLoaded(const EventLevelLoaded& e) {
    _inkAmountTotal = _inkAmount = e.level() ? e.level()->inkAmount() : 0.0f;
    if (_bar) _bar->Construct();
}

void Ink::StaticBus_DrawLine(const EventDrawLine& e) {
    _inkAmount = Engine::Mathf::Clamp(_inkAmount - e.distance(), 0.0f, _inkAmountTotal);
    // A level without ink (or none at all) shows an empty bar rather than 0 / 0.
    if (_bar) _bar->UpdateBar(_inkAmountTotal > 0 ? _inkAmount / _inkAmountTotal : 0.0f);
    if (_inkAmount <= 0) StaticBus<EventInkEmpty>::Post();
}

void Ink::StaticBus_GameEnd(const EventGameEnd& e) {
    LevelData& record = DataMaster::GetLevelData(-1);
    int stars = _bar ? _bar->starCount() : 0;
    // A loss with little ink spent would otherwise count as a best result of a level never won.
    if (e.isWin())
        record.SetStar(stars);
    else
        record.SetStarThisSession(stars);
}

}  // namespace Game
