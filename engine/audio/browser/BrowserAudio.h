#pragma once
// The sound device in a browser page, after the mixer opened it (an AudioContext, suspended):
// browsers let a page's sound start only after the player touched it, so the context is resumed
// at the first touch, click or key, and then those are no longer watched; until then sounds play
// into a silent device. While the page is hidden the context is suspended, so a tab in the
// background is silent, and resumed when the page shows again (once it had started). The page
// reads the context's state as Module.SDL2.audioContext.state. Main thread.
namespace Engine::BrowserAudio {
void FollowThePage();
}  // namespace Engine::BrowserAudio
