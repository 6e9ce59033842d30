#include "framework/presentation/popups/UIPopupBehaviour.h"

#include <algorithm>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Input.h"
#include "engine/tween/Tweens.h"
#include "framework/presentation/popups/UIPopupTransition.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupBehaviour, "KilnFramework.Runtime.UIPopupBehaviour")
ENGINE_REGISTER_TYPE(KilnFramework::Runtime::UIPopupTransition, "KilnFramework.Runtime.UIPopupTransition")

namespace KilnFramework::Runtime {

namespace {
// Asked to go, itself or through its object or an ancestor (a deferred destroy marks only the
// object it was asked of until the end of the frame).
bool BeingDestroyed(const Engine::Component* c) {
    if (c->isDestroyRequested()) return true;
    for (const Engine::SceneObject* o = c->sceneObject(); o; o = o->parent())
        if (o->isDestroyRequested()) return true;
    return false;
}
}  // namespace

std::vector<Engine::Ref<UIPopupBehaviour>>& UIPopupBehaviour::Stack() {
    static std::vector<Engine::Ref<UIPopupBehaviour>> s_popupStack;
    // Entries leave in OnDestroy; a popup torn down without its hook must not linger.
    std::erase_if(s_popupStack, [](const Engine::Ref<UIPopupBehaviour>& p) { return !p; });
    return s_popupStack;
}

int UIPopupBehaviour::popupCount() {
    return static_cast<int>(Stack().size());
}

UIPopupBehaviour* UIPopupBehaviour::topPopup() {
    auto& stack = Stack();
    return stack.empty() ? nullptr : stack.back().get();
}

void UIPopupBehaviour::Awake() {
    _groupFade = GetComponent<Engine::CanvasGroup>();
    if (!_groupFade)
        Engine::Debug::LogError("UIPopupBehaviour: '" + name() + "' has no canvas group on its root object");
    ActivePopup();
    ConstructSequence();
}

void UIPopupBehaviour::ActivePopup() {
    SetEnabled(true);
    auto& stack = Stack();
    if (!stack.empty()) stack.back()->SetEnabled(false);
    stack.push_back(this);
}

void UIPopupBehaviour::ConstructSequence() {
    _sequence = Engine::Tweens::MakeSequence();
    _sequence.SetAutoKill(false).SetUpdate(Engine::UpdateType::Normal, true);
    _sequence.OnComplete([this] { Sequence_OnComplete(); }).OnRewind([this] { Sequence_OnRewind(); });
    if (_openDuration > 0 && _closeDuration > 0) {
        std::vector<UIPopupTransition*> transitions;
        sceneObject()->GetComponents(transitions);
        for (UIPopupTransition* transition : transitions) {
            Engine::Tween tween = transition->ConstructTransition(*this);
            if (tween.IsActive()) _sequence.Join(tween);
        }
        return;  // plays forward by itself at time scale 1
    }
    // An instant side: no transitions, one second of nothing scaled to the opening.
    _sequence.AppendInterval(1);
    if (_openDuration > 0) {
        _sequence.SetTimeScale(1 / _openDuration);
        _sequence.PlayForward();
    } else {
        _sequence.Complete();
    }
}

void UIPopupBehaviour::Sequence_OnComplete() {
    // A popup covered while it opened stays disabled: only the top one takes input.
    if (topPopup() == this) SetEnabled(true);
    _onShow.Invoke();
}

void UIPopupBehaviour::Update() {
    if (enabled() && _groupFade && _groupFade->interactable() &&
        Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && _allowClose)
        HandleClose();
}

void UIPopupBehaviour::Close() {
    if (_allowClose) HandleClose();
}

void UIPopupBehaviour::ForceClose() {
    HandleClose();
}

void UIPopupBehaviour::SetEnabled(bool value) {
    enabled(value);
    if (_groupFade) _groupFade->interactable(value);
}

void UIPopupBehaviour::HandleClose() {
    if (_sequence.IsPlaying()) return;
    SetEnabled(false);
    _onClose.Invoke();
    if (_sequence.Duration() <= 0) {
        // No transition gave a tween: there is nothing to play back, and the sequence's start is
        // its end, so neither playing backwards nor a rewind would report the arrival.
        Sequence_OnRewind();
        return;
    }
    if (_openDuration > 0 && _closeDuration > 0) {
        _sequence.SetTimeScale(_openDuration / _closeDuration);
        _sequence.PlayBackwards();
    } else if (_closeDuration > 0) {
        _sequence.SetTimeScale(1 / _closeDuration);
        _sequence.PlayBackwards();
    } else {
        _sequence.Rewind(true);
    }
}

void UIPopupBehaviour::Sequence_OnRewind() {
    _onClosed.Invoke();
    Engine::Object::Destroy(sceneObject());
}

void UIPopupBehaviour::OnDestroy() {
    DisablePopup();
    _sequence.Kill(false);
}

void UIPopupBehaviour::DisablePopup() {
    SetEnabled(false);
    auto& stack = Stack();
    auto it = std::find(stack.begin(), stack.end(), Engine::Ref<UIPopupBehaviour>(this));
    if (it == stack.end()) return;
    bool wasTop = it + 1 == stack.end();
    stack.erase(it);
    if (!wasTop || stack.empty()) return;
    UIPopupBehaviour* beneath = stack.back().get();
    if (!BeingDestroyed(beneath)) beneath->SetEnabled(true);
}

}  // namespace KilnFramework::Runtime
