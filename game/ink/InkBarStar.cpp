/*
 * Keeps a star's state and swaps the texture of an image found among its children.
 */
#include "game/ink/InkBarStar.h"

#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(Game::InkBarStar, "Game.InkBarStar")

namespace Game {

void InkBarStar::Awake() { _imgMain = GetComponentInChildren<Engine::RawImage>(true); }

void InkBarStar::SetStar(bool isOn) {
    // Stored even without an image, so isOn() still answers.
    _isOn = isOn;
    if (_imgMain) _imgMain->texture(isOn ? _on.get() : _off.get());
}

}  // namespace Game
