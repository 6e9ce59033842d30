/*
 * Carries a yes/no answer from a click to the stored callback. A yes click records the answer in
 * _confirmed and starts the base's closing; the base's closed event then passes the flag on.
 * Construct has to store the callback before that event, or the answer reaches nobody.
 */
#include "framework/presentation/popups/UIPopupConfirm.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupConfirm, "KilnFramework.Runtime.UIPopupConfirm")

namespace KilnFramework::Runtime {

void UIPopupConfirm::Awake() {
    UIPopupBehaviour::Awake();
    if (_btnNo) _btnNo->onClick().AddListener({this, &UIPopupConfirm::ButtonClickNoCallback});
    if (_btnYes) _btnYes->onClick().AddListener({this, &UIPopupConfirm::ButtonClickYesCallback});
    onClosed().Subscribe({this, &UIPopupConfirm::Popup_OnClosed});
}

void UIPopupConfirm::OnDestroy() {
    if (_btnNo) _btnNo->onClick().RemoveListener({this, &UIPopupConfirm::ButtonClickNoCallback});
    if (_btnYes) _btnYes->onClick().RemoveListener({this, &UIPopupConfirm::ButtonClickYesCallback});
    UIPopupBehaviour::OnDestroy();
}

void UIPopupConfirm::Construct(const std::string& header, const std::string& content,
                               std::function<void(bool)> callback) {
    if (_txtHeader) _txtHeader->text(header);
    if (_txtContent) _txtContent->text(content);
    _onConfirm = std::move(callback);
}

void UIPopupConfirm::ButtonClickNoCallback() {
    // Needs no isAnimating check of its own: HandleClose drops the request during the sequence,
    // and no flag is set here that could outlive it.
    HandleClose();
}

void UIPopupConfirm::ButtonClickYesCallback() {
    // HandleClose drops a request while the sequence plays; the answer must be dropped with it.
    if (isAnimating()) return;
    _confirmed = true;
    HandleClose();
}

void UIPopupConfirm::Popup_OnClosed() {
    // _confirmed starts false and only an accepted yes click sets it, so other ways of closing
    // report false. The test is needed because calling an empty std::function throws
    // std::bad_function_call.
    if (_onConfirm) _onConfirm(_confirmed);
}

}  // namespace KilnFramework::Runtime
