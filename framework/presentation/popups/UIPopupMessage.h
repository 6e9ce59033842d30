#pragma once
// A popup that shows one message; it closes through the base's routes (a close button, the back
// key, a background click). Main thread.
#include <string>
#include "engine/ui/graphics/Text.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"

namespace KilnFramework::Runtime {

class UIPopupMessage : public UIPopupBehaviour {
public:
    void Construct(const std::string& message) {
        if (_txtContent) _txtContent->text(message);
    }

    static void Reflect(Engine::TypeBuilder<UIPopupMessage>& t) {
        t.Base<UIPopupBehaviour>().Field("_txtContent", &UIPopupMessage::_txtContent);
    }

private:
    Engine::Ref<Engine::Text> _txtContent;
};

}  // namespace KilnFramework::Runtime
