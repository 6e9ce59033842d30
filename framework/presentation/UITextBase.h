#pragma once
// Base of the labels: a cached reference to the text label on the same object.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/graphics/Text.h"

namespace KilnFramework::Runtime {

class UITextBase : public Engine::Component {
public:
    void Awake() override { text(); }
    Engine::Text* text() {
        if (!_text) _text = GetComponent<Engine::Text>();
        return _text.get();
    }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<UITextBase>& t) { t.Field("_text", &UITextBase::_text); }

private:
    Engine::Ref<Engine::Text> _text;
};

}  // namespace KilnFramework::Runtime
