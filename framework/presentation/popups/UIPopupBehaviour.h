#pragma once
// The popup base: a modal panel made from a template by UIPopupHelper::Create. It opens with one
// tween sequence into which every transition component on its own root object puts one tween
// (all start together), closes by playing that sequence backwards, and then destroys its object.
//
// The stack holds every popup that exists, the newest on top; only the top one is enabled and
// interactable (input, back key). A popup leaves the stack when it is destroyed, wherever it
// stands (a scene unload destroys popups in any order); the one beneath gets input back only when
// the destroyed popup was on top, and never while it is itself being destroyed.
//
// Timing: the sequence runs on unscaled time, so popups animate while the game is paused; the
// opening lasts _openDuration times the largest transition ratio and the closing the same scaled
// by _closeDuration / _openDuration. A duration of 0 or less makes that side instant. Close
// requests while the sequence plays are dropped, not queued.
//
// Lifetime: the component owns its sequence and kills it (without completing) when destroyed.
// The events are raised from tween callbacks and calls on the main thread; their listeners may
// destroy the popup (destruction is deferred to the end of the frame). Main thread only.
#include <vector>
#include "engine/core/events/Event.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/layout/CanvasGroup.h"
#include "framework/core/singletons/CachedComponent.h"

namespace KilnFramework::Runtime {

class UIPopupBehaviour : public CachedComponent {
public:
    float openDuration() const { return _openDuration; }
    float closeDuration() const { return _closeDuration; }
    bool allowClose() const { return _allowClose; }
    void allowClose(bool value) { _allowClose = value; }
    Engine::CanvasGroup* groupFade() const { return _groupFade.get(); }
    // Raised when the opening has finished.
    Engine::Event<>& onShow() { return _onShow; }
    // Raised when the closing has finished, just before the object is destroyed.
    Engine::Event<>& onClosed() { return _onClosed; }
    // Raised when the closing begins.
    Engine::Event<>& onClose() { return _onClose; }
    // Popups that exist (the stack's entries).
    static int popupCount();
    // The newest popup, or null.
    static UIPopupBehaviour* topPopup();

    // A close request that respects _allowClose (for close buttons).
    void Close();
    // A close request regardless of _allowClose.
    void ForceClose();
    // Enables or disables the component (no back key while disabled) and the group's input.
    void SetEnabled(bool value);
    // Starts the closing unless the sequence is playing; every close route ends here.
    void HandleClose();
    // The opening or the closing is under way.
    bool isAnimating() const { return _sequence.IsPlaying(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(Engine::TypeBuilder<UIPopupBehaviour>& t) {
        t.Base<CachedComponent>()
            .Field("_openDuration", &UIPopupBehaviour::_openDuration)
            .Field("_closeDuration", &UIPopupBehaviour::_closeDuration)
            .Field("_allowClose", &UIPopupBehaviour::_allowClose);
    }

private:
    static std::vector<Engine::Ref<UIPopupBehaviour>>& Stack();
    void ActivePopup();
    void ConstructSequence();
    void DisablePopup();
    void Sequence_OnComplete();
    void Sequence_OnRewind();

    float _openDuration = 0.2f;
    float _closeDuration = 0.2f;
    bool _allowClose = true;
    Engine::Event<> _onShow;
    Engine::Event<> _onClosed;
    Engine::Event<> _onClose;
    Engine::Sequence _sequence;
    Engine::Ref<Engine::CanvasGroup> _groupFade;
};

}  // namespace KilnFramework::Runtime
