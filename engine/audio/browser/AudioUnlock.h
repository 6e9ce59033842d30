#pragma once
// Browsers keep a page's sound suspended until the player touches it. After the mixer opened the
// device (an AudioContext, suspended), this resumes that context at the first touch, click or key
// and then stops listening; until then sounds play into a silent device. The page reads the
// context's state as Module.SDL2.audioContext.state. Main thread.
namespace Engine::AudioUnlock {
void ResumeAtFirstTouch();
}  // namespace Engine::AudioUnlock
