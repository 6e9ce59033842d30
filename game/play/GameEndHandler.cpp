/*
 * Logs how a play ended and schedules what follows as one delayed call held in _tween. A win leads
 * to FinishLevel and a loss to ReloadLevel, which hands the advert a callback that posts
 * EventLevelReload. LevelManager answers that event by creating the level and posting
 * EventLevelLoaded, which comes back here and clears whatever is still pending.
 */
#include "game/play/GameEndHandler.h"

#include "engine/tween/Tweens.h"
#include "framework/core/events/StaticBus.h"
#include "framework/presentation/popups/UIPopupHelper.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/data/TemplateFactory.h"
#include "sdk/ads/OrvaneAdsSdk.h"
#include "sdk/analytics/OrvaneSdk.h"

ENGINE_REGISTER_TYPE(Game::GameEndHandler, "Game.GameEndHandler")

namespace Game {

using KilnFramework::Runtime::StaticBus;

namespace {
// The one action every loss's interstitial closes with.
const Orvane::AdClosedCallback& PostLevelReload() {
    // Captures nothing and lives until the program ends, so the callback does not depend on this
    // handler still existing when the advert closes.
    static const Orvane::AdClosedCallback s_postReload = [] { StaticBus<EventLevelReload>::Post(); };
    return s_postReload;
}
}  // namespace

void GameEndHandler::Awake() {
    StaticBus<EventGameEnd>::Subscribe({this, &GameEndHandler::StaticBus_GameEnd});
    StaticBus<EventLevelLoaded>::Subscribe({this, &GameEndHandler::StaticBus_LevelLoaded});
}

void GameEndHandler::OnDestroy() {
    // The delayed call captures this, so it must not outlive the handler.
    _tween.Kill();
    StaticBus<EventGameEnd>::Unsubscribe({this, &GameEndHandler::StaticBus_GameEnd});
    StaticBus<EventLevelLoaded>::Unsubscribe({this, &GameEndHandler::StaticBus_LevelLoaded});
}

void GameEndHandler::StaticBus_LevelLoaded(const EventLevelLoaded&) {
    _tween.Kill();
}

void GameEndHandler::StaticBus_GameEnd(const EventGameEnd& e) {
    // The stored index counts from zero, so index 0 is logged as level 1.
    Orvane::ParameterList parameters{"level", DataMaster::levelIndex() + 1};
    Orvane::OrvaneSdk::LogPlay(
        e.isWin() ? Orvane::GameLoggerLevelPlayState::WIN : Orvane::GameLoggerLevelPlayState::LOSE,
        parameters);
    _tween.Kill();
    if (e.isWin())
        _tween = Engine::Tweens::DelayedCall(
            ConfigFactory::gameCompleteDelay(), [this] { FinishLevel(); }, false);
    else
        _tween = Engine::Tweens::DelayedCall(
            ConfigFactory::gameLoseReloadDelay(), [this] { ReloadLevel(); }, false);
}

void GameEndHandler::FinishLevel() {
    KilnFramework::Runtime::UIPopupHelper::Create(TemplateFactory::uiPopupLevelResult());
}

void GameEndHandler::ReloadLevel() {
    Orvane::OrvaneAdsSdk::ShowInterstitial(PostLevelReload(), "level_fail", {});
}

}  // namespace Game
