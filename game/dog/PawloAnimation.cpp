/*
 * Finds the skeleton among the children and plays looping clips on its track 0, so a new clip
 * takes the place of the last.
 */
#include "game/dog/PawloAnimation.h"

#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(Game::PawloAnimation, "Game.PawloAnimation")

namespace Game {

void PawloAnimation::Awake() {
    _skeleton = GetComponentInChildren<Engine::SkeletonAnimation>(true);
    if (_skeleton) _skeleton->timeScale(0);
}

void PawloAnimation::Play(const std::string& clip) {
    if (_skeleton) _skeleton->SetAnimation(0, clip, true);
}

void PawloAnimation::PlayIdle() {
    // Lifts the zero time scale set in Awake; PlayDie and PlayWin leave the scale as it is.
    if (_skeleton) _skeleton->timeScale(1);
    Play(_animIdle);
}

void PawloAnimation::PlayDie() { Play(_animDie); }
void PawloAnimation::PlayWin() { Play(_animWin); }

}  // namespace Game
