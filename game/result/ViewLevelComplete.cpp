/*
 * Turns one choice on the level result popup into a payout, a saved level index and a reload of
 * the game. Awake fills the view from the level's record and connects the buttons, which stay
 * locked until Popup_OnShow. Each button handler goes through TakeChoice, makes the changes its
 * choice needs and ends in Close. Close saves, waits, and reaches CloseAndLoadGame directly or by
 * way of an advert, depending on _showAd. A handler must therefore finish its changes and set
 * _showAd before it calls Close.
 */
#include "game/result/ViewLevelComplete.h"

#include <exception>
#include <string>
#include "engine/core/logging/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/core/events/StaticBus.h"
#include "game/data/ConfigFactory.h"
#include "game/data/DataMaster.h"
#include "game/events/GameEvents.h"
#include "game/result/ViewLevelCompleteCoin.h"
#include "game/result/ViewLevelCompleteStar.h"
#include "sdk/ads/OrvaneAdsSdk.h"

ENGINE_REGISTER_TYPE(Game::ViewLevelComplete, "Game.ViewLevelComplete")
ENGINE_REGISTER_TYPE(Game::ViewLevelCompleteAnimation, "Game.ViewLevelCompleteAnimation")

namespace Game {

using KilnFramework::Runtime::StaticBus;
using KilnFramework::Runtime::UIPopupBehaviour;

// Serves both amounts: with a reward of 25, Awake shows "x25" and a successful double collect
// rewrites the label as "x50".
std::string ViewLevelComplete::RewardText(int amount) {
    // Appended rather than "x" + text, on which GCC 12's optimiser warns of an impossible overlap.
    std::string text = "x";
    return text.append(std::to_string(amount));
}

void ViewLevelComplete::Awake() {
    _popup = GetComponent<UIPopupBehaviour>();
    _star = GetComponent<ViewLevelCompleteStar>();
    _coin = GetComponent<ViewLevelCompleteCoin>();
    if (_btnDoubleCollect)
        _btnDoubleCollect->eventRewarded.Subscribe(
            {this, &ViewLevelComplete::BtnDoubleCollect_EventRewarded});
    if (_btnCollect) _btnCollect->onClick().AddListener({this, &ViewLevelComplete::BtnCollect_OnClick});
    if (_btnContinue) _btnContinue->onClick().AddListener({this, &ViewLevelComplete::BtnContinue_OnClick});
    if (_btnReplay) _btnReplay->onClick().AddListener({this, &ViewLevelComplete::BtnReplay_OnClick});

    if (_txtReward) _txtReward->text(RewardText(ConfigFactory::levelCompleteRewardCount()));
    const LevelData& record = DataMaster::GetLevelData(-1);
    // Read before a choice can pay, so it tells whether an earlier win took the reward. It picks
    // collect or continue and, through _quickClose, the shorter wait; a payment made later in this
    // popup does not change _quickClose.
    bool rewarded = record.isRewarded();
    if (_txtReward && _txtReward->sceneObject()->parent())
        _txtReward->sceneObject()->parent()->SetActive(!rewarded);
    if (_objCollect) _objCollect->SetActive(!rewarded);
    if (_objContinue) _objContinue->SetActive(rewarded);
    _quickClose = rewarded;
    if (_star) _star->Construct(record.starThisSession());

    // The choices wait for the opening; an opening that was instant has already finished.
    if (_popup) {
        _popup->onShow().Subscribe({this, &ViewLevelComplete::Popup_OnShow});
        // wasAwoken is tested too, so a popup that has not awoken yet counts as still to open and
        // its buttons stay locked until onShow.
        if (_popup->wasAwoken() && !_popup->isAnimating())
            Popup_OnShow();
        else
            SetButtonsInteractable(false);
    }
}

void ViewLevelComplete::OnDestroy() {
    // The delayed close captures a bare this, so it must not outlive the component. The removals
    // below mirror the subscriptions in Awake and have to be kept in step with them.
    _tween.Kill();
    if (_popup) _popup->onShow().Unsubscribe({this, &ViewLevelComplete::Popup_OnShow});
    if (_btnDoubleCollect)
        _btnDoubleCollect->eventRewarded.Unsubscribe(
            {this, &ViewLevelComplete::BtnDoubleCollect_EventRewarded});
    if (_btnCollect) _btnCollect->onClick().RemoveListener({this, &ViewLevelComplete::BtnCollect_OnClick});
    if (_btnContinue) _btnContinue->onClick().RemoveListener({this, &ViewLevelComplete::BtnContinue_OnClick});
    if (_btnReplay) _btnReplay->onClick().RemoveListener({this, &ViewLevelComplete::BtnReplay_OnClick});
}

void ViewLevelComplete::Popup_OnShow() {
    _shown = true;
    SetButtonsInteractable(true);
}

void ViewLevelComplete::SetButtonsInteractable(bool value) {
    for (Engine::Button* b : {_btnCollect.get(), _btnContinue.get(), _btnReplay.get()})
        if (b) b->interactable(value);
    if (_btnDoubleCollect)
        if (Engine::Button* b = _btnDoubleCollect->button()) b->interactable(value);
}

// Must run before the stored level index moves, so that it pays for the level just won. With 100
// coins and a reward of 25, a plain collect leaves 125 and a doubled one 150. On a level already
// rewarded it returns before the coin flight starts, so replay can call it without a check of its
// own.
void ViewLevelComplete::CollectReward(bool isDoubled) {
    LevelData& record = DataMaster::GetLevelData(-1);
    if (record.isRewarded()) return;
    if (_coin) _coin->Play();
    int reward = ConfigFactory::levelCompleteRewardCount();
    DataMaster::resourceCoin(DataMaster::resourceCoin() + (isDoubled ? 2 * reward : reward));
    record.Reward();
}

bool ViewLevelComplete::TakeChoice() {
    if (_chosen) return false;
    _chosen = true;
    return true;
}

void ViewLevelComplete::BtnCollect_OnClick() {
    if (!TakeChoice()) return;
    _showAd = true;
    CollectReward(false);
    DataMaster::levelIndex(DataMaster::levelIndex() + 1);
    Close();
}

void ViewLevelComplete::BtnDoubleCollect_EventRewarded(bool success) {
    // The order of the tests matters: an unsuccessful answer returns before TakeChoice, so the
    // choice stays open for the other buttons.
    if (!success || !TakeChoice()) return;
    if (_txtReward) _txtReward->text(RewardText(2 * ConfigFactory::levelCompleteRewardCount()));
    CollectReward(true);
    DataMaster::levelIndex(DataMaster::levelIndex() + 1);
    Close();
}

void ViewLevelComplete::BtnContinue_OnClick() {
    if (!TakeChoice()) return;
    _showAd = true;
    DataMaster::levelIndex(DataMaster::levelIndex() + 1);
    Close();
}

// Leaves the level index alone, yet still pays the single reward if it has not been taken.
void ViewLevelComplete::BtnReplay_OnClick() {
    if (!TakeChoice()) return;
    _showAd = true;
    CollectReward(false);
    Close();
}

void ViewLevelComplete::SaveProgress() {
    // The data block saves itself only at pause and quit; a process killed later would lose the
    // level just won. A failed save is reported and the play goes on: pause and quit try again.
    try {
        DataMaster::Save();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("ViewLevelComplete: the progress could not be saved: ") + e.what());
    }
}

void ViewLevelComplete::Close() {
    // By now the handler has updated the coins, the record and the index, so the save holds them
    // all before the wait begins.
    SaveProgress();
    if (_popup) _popup->SetEnabled(false);
    _tween.Kill();
    _tween = Engine::Tweens::DelayedCall(
        _quickClose ? QuickCloseDelay : _closeDelay,
        [this] {
            if (!_showAd) {
                CloseAndLoadGame();
                return;
            }
            // The advert may outlast the popup, so its callback holds a Ref and tests it. The
            // delayed call around it can use this, because OnDestroy kills the tween.
            Orvane::OrvaneAdsSdk::ShowInterstitial(
                [self = Engine::Ref<ViewLevelComplete>(this)] {
                    if (self) self->CloseAndLoadGame();
                },
                "level_finish", {});
        },
        false);
}

void ViewLevelComplete::CloseAndLoadGame() {
    StaticBus<EventLevelReload>::Post();
    if (_popup) _popup->ForceClose();
}

}  // namespace Game
