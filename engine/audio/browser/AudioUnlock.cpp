#include "engine/audio/browser/AudioUnlock.h"

#include <emscripten.h>

// Only the ends of a gesture (touchend, pointerup, mouseup, keydown) count as the player's
// activation in the browsers' autoplay rules, so the context is resumed there; a refused resume
// is tried again at the next one.
EM_JS(void, pawlo_audio_resume_at_first_touch, (), {
    var kinds = ['touchend', 'pointerup', 'mouseup', 'keydown'];
    var stop = function() {
        kinds.forEach(function(kind) { window.removeEventListener(kind, resume, true); });
    };
    var resume = function() {
        var context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!context) return stop();
        if (context.state === 'running') return stop();
        context.resume().then(function() {
            if (context.state === 'running') stop();
        }, function() {});
    };
    kinds.forEach(function(kind) { window.addEventListener(kind, resume, true); });
});

namespace Engine::AudioUnlock {

void ResumeAtFirstTouch() {
    pawlo_audio_resume_at_first_touch();
}

}  // namespace Engine::AudioUnlock
