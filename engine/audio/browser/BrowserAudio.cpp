#include "engine/audio/browser/BrowserAudio.h"

#include <emscripten.h>

// Only the ends of a gesture (touchend, pointerup, mouseup, keydown) count as the player's
// activation in the browsers' autoplay rules, so the context is resumed there; a refused resume
// is tried again at the next one.
EM_JS(void, pawlo_audio_follow_the_page, (), {
    var context = function() { return Module['SDL2'] && Module['SDL2'].audioContext; };
    var started = false;
    var kinds = ['touchend', 'pointerup', 'mouseup', 'keydown'];
    var stopWatching = function() {
        kinds.forEach(function(kind) { window.removeEventListener(kind, resume, true); });
    };
    var resume = function() {
        var c = context();
        if (!c) return stopWatching();
        if (document.hidden) return;
        c.resume().then(function() {
            if (c.state !== 'running') return;
            started = true;
            stopWatching();
        }, function() {});
    };
    kinds.forEach(function(kind) { window.addEventListener(kind, resume, true); });
    document.addEventListener('visibilitychange', function() {
        var c = context();
        if (!c || !started) return;
        if (document.hidden) c.suspend(); else c.resume();
    });
});

namespace Engine::BrowserAudio {

void FollowThePage() {
    pawlo_audio_follow_the_page();
}

}  // namespace Engine::BrowserAudio
