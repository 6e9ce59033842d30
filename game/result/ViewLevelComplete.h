#pragma once
// The level result popup's view, on the popup template's root beside its UIPopupBehaviour,
// ViewLevelCompleteStar and ViewLevelCompleteCoin. When made it shows the reward ("x25"), offers
// collect, double collect (a rewarded advert for twice the reward), replay and continue (when
// this level's reward was taken on an earlier win), and reveals this play's stars.
//
// The popup takes one choice: the first of collect, continue, replay or a successful rewarded
// answer; anything after it (a rewarded answer arriving after collect, say) changes nothing, so
// the level cannot advance twice or pay into the next level's record. A choice pays the reward
// once per level (CollectReward does nothing once the level's record is rewarded), advances the
// stored level index except on replay, saves the progress at once (so a process killed later
// keeps the level won; a failed save is logged and the popup goes on), freezes the popup, and
// after _closeDelay of game time (0.1 s when the reward had already been taken) shows an
// interstitial ("level_finish", not after double collect), then posts EventLevelReload and
// closes the popup.
// The buttons take clicks only once the popup's opening has finished, so a quick choice cannot
// ask the popup to close while it still opens (a request it would drop, leaving it on screen).
//
// The view owns its delayed close and kills it when destroyed; an advert that closes after the
// popup is gone reloads nothing. Main thread.
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/input/Button.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"
#include "game/hints/UIButtonRewardedAd.h"

namespace Game {

class ViewLevelCompleteStar;
class ViewLevelCompleteCoin;

class ViewLevelComplete : public Engine::Component {
public:
    static constexpr float QuickCloseDelay = 0.1f;

    void BtnCollect_OnClick();
    void BtnContinue_OnClick();
    void BtnReplay_OnClick();
    void BtnDoubleCollect_EventRewarded(bool success);
    void CollectReward(bool isDoubled);
    void Close();
    void CloseAndLoadGame();

    KilnFramework::Runtime::UIPopupBehaviour* popup() const { return _popup.get(); }
    Engine::Button* collectButton() const { return _btnCollect.get(); }
    Engine::Button* continueButton() const { return _btnContinue.get(); }
    Engine::Button* replayButton() const { return _btnReplay.get(); }
    UIButtonRewardedAd* doubleCollectButton() const { return _btnDoubleCollect.get(); }
    Engine::Text* rewardLabel() const { return _txtReward.get(); }
    bool quickClose() const { return _quickClose; }
    // The popup has opened and takes a choice.
    bool takesChoices() const { return _shown; }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<ViewLevelComplete>& t) {
        t.Field("_btnDoubleCollect", &ViewLevelComplete::_btnDoubleCollect)
            .Field("_btnCollect", &ViewLevelComplete::_btnCollect)
            .Field("_btnReplay", &ViewLevelComplete::_btnReplay)
            .Field("_btnContinue", &ViewLevelComplete::_btnContinue)
            .Field("_txtReward", &ViewLevelComplete::_txtReward)
            .Field("_objCollect", &ViewLevelComplete::_objCollect)
            .Field("_objContinue", &ViewLevelComplete::_objContinue)
            .Field("_closeDelay", &ViewLevelComplete::_closeDelay);
    }

private:
    void Popup_OnShow();
    // True for the first choice only.
    bool TakeChoice();
    static void SaveProgress();
    void SetButtonsInteractable(bool value);
    static std::string RewardText(int amount);

    Engine::Ref<UIButtonRewardedAd> _btnDoubleCollect;
    Engine::Ref<Engine::Button> _btnCollect;
    Engine::Ref<Engine::Button> _btnReplay;
    Engine::Ref<Engine::Button> _btnContinue;
    Engine::Ref<Engine::Text> _txtReward;
    Engine::Ref<Engine::SceneObject> _objCollect;
    Engine::Ref<Engine::SceneObject> _objContinue;
    float _closeDelay = 0.6f;
    Engine::Ref<KilnFramework::Runtime::UIPopupBehaviour> _popup;
    Engine::Ref<ViewLevelCompleteStar> _star;
    Engine::Ref<ViewLevelCompleteCoin> _coin;
    Engine::Tween _tween;
    bool _quickClose = false;
    bool _showAd = false;
    bool _shown = false;
    bool _chosen = false;
};

// Marks an object of the result popup template; no behaviour.
class ViewLevelCompleteAnimation : public Engine::Component {
public:
    bool usesFrameHooks() const override { return false; }
};

}  // namespace Game
