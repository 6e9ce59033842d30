/*
 * Shows a stored integer as a grouped label and keeps the pill behind it wide enough. A change
 * event leads to UpdateValue, which either writes the number straight away or starts a tween, and
 * both ways end in UpdateText. That method records the number shown in _currentValue, so an
 * interrupted count can carry on from it, and then refits the pill.
 */
#include "game/hud/UIResource.h"

#include <algorithm>
#include <cstdlib>
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/data/DataMaster.h"

ENGINE_REGISTER_TYPE(Game::UIResource, "Game.UIResource")
ENGINE_REGISTER_TYPE(Game::UIResourceCoin, "Game.UIResourceCoin")

namespace Game {

std::string UIResource::FormatCount(int value) {
    // Through the magnitude as an unsigned number, so the most negative int has one too.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the count of digits still to come is a multiple of three: for
        // 12345 that is at i = 2 with three left, giving 12,345. The i > 0 test keeps 123 from
        // becoming ,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return (value < 0 ? "x-" : "x") + grouped;
}

void UIResource::Awake() {
    auto* pill = dynamic_cast<Engine::RectTransform*>(transform());
    Engine::RectTransform* label = _txtCount ? _txtCount->rectTransform() : nullptr;
    // Only a label whose horizontal anchors differ grows along with its parent, which keeps the
    // inset constant. A pill of 100 with a label of 70 gives an inset of 30, so text 90 wide later
    // asks for 120.
    if (pill && label && label->parent() == pill && label->anchorMin().x != label->anchorMax().x) {
        _pillMinWidth = pill->rect().width;
        _pillLabelInset = _pillMinWidth - label->rect().width;
        _pillFits = true;
    }
    _currentValue = _value().value();
    UpdateText(_currentValue);
    _value().eventValueChanged.Subscribe({this, &UIResource::ResourceValue_EventValueChanged});
}

void UIResource::OnDestroy() {
    _tween.Kill();
    _value().eventValueChanged.Unsubscribe({this, &UIResource::ResourceValue_EventValueChanged});
}

void UIResource::ResourceValue_EventValueChanged(int) {
    UpdateValue();
}

void UIResource::UpdateText(int value) {
    _currentValue = value;
    if (_txtCount) _txtCount->text(FormatCount(value));
    FitPillToText();
}

void UIResource::FitPillToText() {
    if (!_pillFits || !_txtCount) return;
    Engine::Font* font = _txtCount->drawFont();
    if (!font) return;
    // Measured at the font size in canvas units: the label draws at that size times the canvas scale.
    float textWidth = static_cast<float>(font->Measure(_txtCount->text(), _txtCount->fontSize()).x);
    float width = std::max(_pillMinWidth, textWidth + _pillLabelInset);
    auto* pill = static_cast<Engine::RectTransform*>(transform());
    // The unchecked cast above holds because _pillFits is set only after the dynamic_cast in Awake
    // has succeeded.
    if (pill->rect().width != width) pill->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
}

void UIResource::UpdateValue() {
    int target = _value().value();
    if (_currentValue == target) {
        // A count still running toward an older total would carry the label away from it.
        _tween.Kill();
        UpdateText(target);
        return;
    }
    _tween.Kill();
    _tween = Engine::Tweens::To<int>([this] { return _currentValue; }, [this](int v) { UpdateText(v); },
                                     target, s_duration)
                 .SetDelay(_delay)
                 .SetUpdate(true)
                 .SetTarget(this);
}

KilnFramework::Runtime::KilnValue<int>& UIResourceCoin::_value() {
    return DataMaster::resourceCoinValue();
}

}  // namespace Game
