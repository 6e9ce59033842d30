/*
 * Runs each source as a small state machine (stopped, playing, paused) whose play time comes from
 * the unscaled clock, not from the backend. Play starts a voice and puts the source on a shared
 * active list; Stop takes it off again. Once a frame UpdateAll walks that list, stops sources
 * whose clip has run out, restarts voices after a backend change and sends gains that have
 * changed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"

namespace Engine {

namespace {
// Sources that are playing or paused; changes only on Play and Stop, so a frame allocates nothing.
std::vector<AudioSource*>& Active() {
    static std::vector<AudioSource*> list;
    return list;
}

// After the late updates, so sources and listener have moved for the frame.
[[maybe_unused]] const int registered =
    Runtime::AddSystem(Phase::LateUpdate, 900, [] { AudioSource::UpdateAll(); });
}  // namespace

AudioSource::~AudioSource() {
    // Ends the voice and leaves the active list, which holds raw pointers and would otherwise keep
    // a dangling one.
    if (state_ != State::Stopped) Stop();
    Track(false);
}

void AudioSource::volume(float value) {
    volume_ = Mathf::Clamp01(value);
    PushGain();
}

void AudioSource::mute(bool value) {
    mute_ = value;
    PushGain();
}

void AudioSource::spatialBlend(float value) {
    spatialBlend_ = Mathf::Clamp01(value);
    PushGain();
}

void AudioSource::Track(bool on) {
    // The flag keeps a source from being listed twice and spares the search when it is not listed.
    if (on == tracked_) return;
    tracked_ = on;
    auto& list = Active();
    if (on)
        list.push_back(this);
    else
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

double AudioSource::elapsed() const {
    switch (state_) {
        case State::Playing:
            return Time::unscaledTimeAsDouble() - startedAt_;
        case State::Paused:
            return pausedAt_;
        case State::Stopped:
            break;
    }
    return 0;
}

void AudioSource::Play() {
    AudioClip* c = clip();
    if (!c || !isActiveAndEnabled()) return;
    // Stopping first ends the old voice, whose id would be overwritten below and then keep
    // sounding.
    if (state_ != State::Stopped) Stop();
    state_ = State::Playing;
    // Copied so that changing loop_ during play does not alter how the end of this run is judged.
    playingLoop_ = loop_;
    startedAt_ = Time::unscaledTimeAsDouble();
    sentGain_ = gain();
    voiceGeneration_ = AudioBackend::generation();
    // An empty clip gets no voice; its length is 0, so isPlaying() is false and the next Update
    // stops it.
    voice_ = c->empty() ? 0 : AudioBackend::Current().Start(*c, playingLoop_, sentGain_);
    Track(true);
}

void AudioSource::Stop() {
    // An id from a replaced backend could name some other voice in the new one, so it is just
    // forgotten.
    if (voice_ && voiceGeneration_ == AudioBackend::generation()) AudioBackend::Current().Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    Track(false);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // Must come before the state change, because elapsed() reads the running clock only while
    // playing.
    pausedAt_ = elapsed();
    state_ = State::Paused;
    if (voice_) AudioBackend::Current().Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    // Moves the start forward by the length of the pause: paused at 3 s and resumed at clock 20,
    // the start becomes 17 and elapsed() continues from 3.
    startedAt_ = Time::unscaledTimeAsDouble() - pausedAt_;
    state_ = State::Playing;
    if (voice_) AudioBackend::Current().Resume(voice_);
}

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing) return false;
    AudioClip* c = clip();
    if (!c) return false;
    // A loop has no end, so it plays as long as the clip has any length.
    return playingLoop_ ? c->length() > 0 : elapsed() < c->length();
}

float AudioSource::time() const {
    AudioClip* c = clip();
    double len = c ? c->length() : 0;
    if (state_ == State::Stopped || len <= 0) return 0;
    double t = elapsed();
    // At 7 s into a 3 s clip a loop reports 1, a single run 3.
    return static_cast<float>(playingLoop_ ? std::fmod(t, len) : std::min(t, len));
}

float AudioSource::gain() const {
    if (mute_) return 0;
    float distance = 0;
    // Without a listener the distance stays 0, which gives full volume at any blend.
    if (AudioListener* l = AudioListener::current(); l && spatialBlend_ > 0) {
        Vector3 a = transform()->position(), b = l->transform()->position();
        distance = Vector2::Distance({a.x, a.y}, {b.x, b.y});
    }
    return Mathf::Clamp01(volume_) *
           AudioSpatialGain(rolloffMode_, minDistance_, maxDistance_, distance, spatialBlend_);
}

void AudioSource::PushGain() {
    if (state_ == State::Stopped || !voice_) return;
    float g = gain();
    // Skips the backend call when nothing changed, as this runs every frame.
    if (g == sentGain_) return;
    sentGain_ = g;
    AudioBackend::Current().SetGain(voice_, g);
}

void AudioSource::Update() {
    if (state_ == State::Playing && !isPlaying()) {
        Stop();
        return;
    }
    if (voiceGeneration_ != AudioBackend::generation()) {
        // The backend was replaced (the device opened): carry on there from the clip's start.
        voiceGeneration_ = AudioBackend::generation();
        // startedAt_ is kept, so a non-looping source still stops at the time set by Play, though
        // the new voice begins at the start.
        voice_ =
            clip() && !clip()->empty() ? AudioBackend::Current().Start(*clip(), playingLoop_, gain()) : 0;
        if (voice_ && state_ == State::Paused) AudioBackend::Current().Pause(voice_);
    }
    PushGain();
}

void AudioSource::UpdateAll() {
    auto& list = Active();
    // Backwards: a finished source removes itself.
    for (size_t i = list.size(); i-- > 0;)
        if (i < list.size()) list[i]->Update();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::AudioSource, "Engine.AudioSource")
