#pragma once
// Demo only: counts the clicks of the button on its object and shows the count in a label.
#include <string>
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/input/Button.h"

namespace Demo {

class ClickCounter : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    int clicks() const { return _clicks; }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<ClickCounter>& t) {
        t.Field("_label", &ClickCounter::_label).Field("_format", &ClickCounter::_format);
    }

private:
    void Button_OnClick();
    void Show();

    Engine::Ref<Engine::Text> _label;
    std::string _format = "Clicks: ";
    int _clicks = 0;
};

}  // namespace Demo
