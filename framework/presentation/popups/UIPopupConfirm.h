#pragma once
// A yes/no question. The answer reaches the callback once, after the closing animation: true
// only when the yes button closed it; the no button, the back key and a background click answer
// false. The buttons close the popup even when _allowClose is false. Clicks on either button are
// ignored while the popup's opening or closing plays, so a yes during the opening can never turn
// a later no into true. Main thread.
#include <functional>
#include <string>
#include "engine/ui/graphics/Text.h"
#include "engine/ui/input/Button.h"
#include "framework/presentation/popups/UIPopupBehaviour.h"

namespace KilnFramework::Runtime {

class UIPopupConfirm : public UIPopupBehaviour {
public:
    void Construct(const std::string& header, const std::string& content, std::function<void(bool)> callback);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<UIPopupConfirm>& t) {
        t.Base<UIPopupBehaviour>()
            .Field("_txtHeader", &UIPopupConfirm::_txtHeader)
            .Field("_txtContent", &UIPopupConfirm::_txtContent)
            .Field("_btnYes", &UIPopupConfirm::_btnYes)
            .Field("_btnNo", &UIPopupConfirm::_btnNo);
    }

private:
    void ButtonClickYesCallback();
    void ButtonClickNoCallback();
    void Popup_OnClosed();

    Engine::Ref<Engine::Text> _txtHeader;
    Engine::Ref<Engine::Text> _txtContent;
    Engine::Ref<Engine::Button> _btnYes;
    Engine::Ref<Engine::Button> _btnNo;
    std::function<void(bool)> _onConfirm;
    bool _confirmed = false;
};

}  // namespace KilnFramework::Runtime
