/*
 * Measures the main camera's view once and adds two box colliders to _root; a later change of the
 * camera does not move them.
 */
#include "game/level/LevelBounds.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/components/Camera.h"
#include "framework/core/extensions/CameraExtensions.h"

ENGINE_REGISTER_TYPE(Game::LevelBounds, "Game.LevelBounds")

namespace Game {

void LevelBounds::Start() {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !_root) return;
    float w = KilnFramework::Runtime::CameraExtensions::GetWidth(*camera);
    float h = KilnFramework::Runtime::CameraExtensions::GetHeight(*camera);
    auto* left = _root->AddComponent<Engine::BoxCollider2D>();
    left->size({1, 1.5f * h});
    // The box is 1 wide, so its centre lies 0.5 beyond the edge: with w = 10 it is at -5.5 and the
    // inner face at -5, measured from _root.
    left->offset({-0.5f - w / 2, 0});
    auto* right = _root->AddComponent<Engine::BoxCollider2D>();
    right->size({1, 1.5f * h});
    right->offset({w / 2 + 0.5f, 0});
}

}  // namespace Game
