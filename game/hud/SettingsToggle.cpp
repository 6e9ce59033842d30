/*
 * The base handles the click and the display, and each kind supplies _isOn in two forms, one
 * reading and one writing its setting. The look is read back from the setting after each click,
 * not tracked apart from it.
 */
#include "game/hud/SettingsToggle.h"

#include "framework/core/data/KilnDataMaster.h"
#include "game/data/DataMaster.h"

ENGINE_REGISTER_TYPE(Game::SettingsToggle, "Game.SettingsToggle")
ENGINE_REGISTER_TYPE(Game::SettingsToggleMusic, "Game.SettingsToggleMusic")
ENGINE_REGISTER_TYPE(Game::SettingsToggleSound, "Game.SettingsToggleSound")
ENGINE_REGISTER_TYPE(Game::SettingsToggleVibration, "Game.SettingsToggleVibration")

namespace Game {

using KilnFramework::Runtime::KilnDataMaster;

void SettingsToggle::Awake() {
    UIButtonBase::Awake();
    UpdateUI();
}

void SettingsToggle::Button_OnClick() {
    UIButtonBase::Button_OnClick();
    // Both calls are virtual, so this one line flips whichever setting the kind stores.
    _isOn(!_isOn());
    UpdateUI();
}

void SettingsToggle::UpdateUI() {
    bool on = _isOn();
    if (_objOn) _objOn->SetActive(on);
    if (_objOff) _objOff->SetActive(!on);
}

bool SettingsToggleMusic::_isOn() const {
    // Any volume above 0 counts as on: at 0.3 the button shows on, the first click sets 0 and the
    // next sets 1, not 0.3.
    return KilnDataMaster::musicVolume() > 0;
}
void SettingsToggleMusic::_isOn(bool value) {
    KilnDataMaster::musicVolume(value ? 1.0f : 0.0f);
}

bool SettingsToggleSound::_isOn() const {
    return KilnDataMaster::soundVolume() > 0;
}
void SettingsToggleSound::_isOn(bool value) {
    KilnDataMaster::soundVolume(value ? 1.0f : 0.0f);
}

bool SettingsToggleVibration::_isOn() const {
    return DataMaster::settingsVibration();
}
void SettingsToggleVibration::_isOn(bool value) {
    DataMaster::settingsVibration(value);
}

}  // namespace Game
