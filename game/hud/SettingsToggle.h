#pragma once
// On/off buttons of the settings: a click flips _isOn through the kind's property and shows the
// matching look (_objOn or _objOff). The base keeps its own flag; the kinds read and write the
// stored settings: music and sound set their volume to exactly 1 or 0 (so switching on always
// restores full volume; the audio players follow the volume's change event), vibration keeps its
// flag in the game's data. Main thread.
#include "engine/core/objects/SceneObject.h"
#include "framework/presentation/UIButtonBase.h"

namespace Game {

class SettingsToggle : public KilnFramework::Runtime::UIButtonBase {
public:
    void Awake() override;
    void Button_OnClick() override;
    void UpdateUI();

    virtual bool _isOn() const { return _isOnStored; }
    virtual void _isOn(bool value) { _isOnStored = value; }

    static void Reflect(Engine::TypeBuilder<SettingsToggle>& t) {
        t.Base<KilnFramework::Runtime::UIButtonBase>()
            .Field("_objOn", &SettingsToggle::_objOn)
            .Field("_objOff", &SettingsToggle::_objOff);
    }

private:
    Engine::Ref<Engine::SceneObject> _objOn;
    Engine::Ref<Engine::SceneObject> _objOff;
    bool _isOnStored = false;
};

class SettingsToggleMusic : public SettingsToggle {
public:
    bool _isOn() const override;
    void _isOn(bool value) override;
    static void Reflect(Engine::TypeBuilder<SettingsToggleMusic>& t) { t.Base<SettingsToggle>(); }
};

class SettingsToggleSound : public SettingsToggle {
public:
    bool _isOn() const override;
    void _isOn(bool value) override;
    static void Reflect(Engine::TypeBuilder<SettingsToggleSound>& t) { t.Base<SettingsToggle>(); }
};

class SettingsToggleVibration : public SettingsToggle {
public:
    bool _isOn() const override;
    void _isOn(bool value) override;
    static void Reflect(Engine::TypeBuilder<SettingsToggleVibration>& t) { t.Base<SettingsToggle>(); }
};

}  // namespace Game
