/*
 * Adjusts the camera on its own object once, in Awake.
 */
#include "game/level/CameraResize.h"

#include "engine/render/components/Camera.h"
#include "framework/core/extensions/CameraExtensions.h"
#include "game/data/Constant.h"

ENGINE_REGISTER_TYPE(Game::CameraResize, "Game.CameraResize")

namespace Game {

void CameraResize::Awake() {
    auto* camera = GetComponent<Engine::Camera>();
    if (!camera) return;
    using KilnFramework::Runtime::CameraExtensions;
    // The test comes first because SetWidth would otherwise also narrow a camera that already
    // shows more than the minimum.
    if (CameraExtensions::GetWidth(*camera) < Constant::levelMinSize.x)
        CameraExtensions::SetWidth(*camera, Constant::levelMinSize.x);
}

}  // namespace Game
