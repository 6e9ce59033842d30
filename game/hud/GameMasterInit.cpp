/*
 * Registers RuntimeInit as a first-scene hook during static initialisation. When it runs,
 * RuntimeInit sets the frame pacing, then calls InitRemoveAd, which pushes the stored flag to the
 * adverts and subscribes for later changes.
 */
#include "game/hud/GameMasterInit.h"

#include <algorithm>
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Runtime.h"
#include "game/data/DataMaster.h"
#include "sdk/ads/OrvaneAdsSdk.h"

namespace Game {

namespace {
void RemoveAdsValue_EventValueChanged(bool removeAds) {
    Orvane::OrvaneAdsSdk::SetRemoveAds(removeAds);
}

// The comma expression runs the registration for its side effect and yields true as the constant's
// value.
[[maybe_unused]] const bool s_hooked =
    (Engine::Runtime::AddFirstSceneLoadedHook(&GameMasterInit::RuntimeInit), true);
}  // namespace

void GameMasterInit::RuntimeInit() {
    if (Engine::Application::isMobilePlatform()) {
        // A 120 Hz display gives 60, a 50 Hz one gives 50.
        Engine::Application::targetFrameRate(std::min(Engine::Screen::refreshRate(), 60));
        Engine::QualitySettings::vSyncCount(0);
    }
    InitRemoveAd();
}

void GameMasterInit::InitRemoveAd() {
    Orvane::OrvaneAdsSdk::SetRemoveAds(DataMaster::removeAds());
    auto handler = Engine::Delegate<bool>::Function(&RemoveAdsValue_EventValueChanged);
    // Once per value: a second run in the same process finds the same block and must not stack.
    DataMaster::removeAdsValue().eventValueChanged.Unsubscribe(handler);
    DataMaster::removeAdsValue().eventValueChanged.Subscribe(handler);
}

}  // namespace Game
