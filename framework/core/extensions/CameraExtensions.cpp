/*
 * Derives an orthographic camera's full height, width and world-space edges from its half height,
 * aspect and position. Nothing is cached, so each getter reflects the camera's state at the call.
 */
#include "framework/core/extensions/CameraExtensions.h"

#include "engine/core/objects/Transform.h"

namespace KilnFramework::Runtime {

float CameraExtensions::GetHeight(const Engine::Camera& camera) { return 2 * camera.orthographicSize(); }
void CameraExtensions::SetHeight(Engine::Camera& camera, float height) { camera.orthographicSize(height * 0.5f); }
float CameraExtensions::GetWidth(const Engine::Camera& camera) {
    return 2 * camera.orthographicSize() * camera.aspect();
}
// Keeps the aspect, so the height changes too: width 16 at aspect 2 sets size 4, hence height 8.
void CameraExtensions::SetWidth(Engine::Camera& camera, float width) {
    camera.orthographicSize(width / camera.aspect() * 0.5f);
}
// Rotation is not considered here.
float CameraExtensions::Top(const Engine::Camera& camera) {
    return camera.transform()->position().y + camera.orthographicSize();
}
float CameraExtensions::Bottom(const Engine::Camera& camera) {
    return camera.transform()->position().y - camera.orthographicSize();
}
float CameraExtensions::Right(const Engine::Camera& camera) {
    return camera.transform()->position().x + GetWidth(camera) * 0.5f;
}
float CameraExtensions::Left(const Engine::Camera& camera) {
    return camera.transform()->position().x - GetWidth(camera) * 0.5f;
}

}  // namespace KilnFramework::Runtime
