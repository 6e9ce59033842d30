#pragma once
// Resource counters: a label "x12,345" that counts to the resource's new total whenever the value
// changes. The count is an integer tween of s_duration seconds, after _delay, on unscaled time (it
// runs while the game is paused); a change during a count restarts it from the number shown. A
// change to the number already shown rewrites the label at once and ends a running count. Every counter kind
// names its value through _value(). The counter subscribes to the value when created, and unsubscribes and
// kills its count when destroyed. Main thread.
//
// The counter's own rectangle is the pill behind the label: whenever the label changes, the pill
// widens (on the side away from its pivot) so that the label, stretched across it, holds the
// whole number ("x1,225" and longer); it never gets narrower than it was authored.
#include <string>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Text.h"
#include "framework/core/data/KilnValue.h"

namespace Game {

class UIResource : public Engine::Component {
public:
    static inline const float s_duration = 0.7f;

    // "x" and the number with comma group separators: 0 reads x0, 12345 reads x12,345.
    static std::string FormatCount(int value);

    void UpdateText(int value);
    void UpdateValue();
    int currentValue() const { return _currentValue; }

    void Awake() override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UIResource>& t) {
        t.Field("_txtCount", &UIResource::_txtCount).Field("_delay", &UIResource::_delay);
    }

protected:
    virtual KilnFramework::Runtime::KilnValue<int>& _value() = 0;

private:
    void ResourceValue_EventValueChanged(int value);
    void FitPillToText();

    Engine::Ref<Engine::Text> _txtCount;
    float _delay = 0;
    Engine::Tween _tween;
    int _currentValue = 0;
    float _pillMinWidth = 0;    // as authored
    float _pillLabelInset = 0;  // pill width minus the label's, both as authored
    bool _pillFits = false;     // the label stretches across the pill, so widening it helps
};

// The player's coins.
class UIResourceCoin : public UIResource {
public:
    static void Reflect(Engine::TypeBuilder<UIResourceCoin>& t) { t.Base<UIResource>(); }

protected:
    KilnFramework::Runtime::KilnValue<int>& _value() override;
};

}  // namespace Game
