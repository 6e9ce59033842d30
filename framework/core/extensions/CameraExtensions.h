#pragma once
// Shortcuts for orthographic cameras, in world units; "size" is the orthographic half height.
// Height = 2 * size; width = 2 * size * aspect; the edges are the camera's position plus or minus
// half the height (top, bottom) or half the width (right, left).
#include "engine/render/components/Camera.h"

namespace KilnFramework::Runtime {

class CameraExtensions {
public:
    static float GetHeight(const Engine::Camera& camera);
    static void SetHeight(Engine::Camera& camera, float height);
    static float GetWidth(const Engine::Camera& camera);
    // size := width / aspect / 2
    static void SetWidth(Engine::Camera& camera, float width);
    static float Top(const Engine::Camera& camera);
    static float Bottom(const Engine::Camera& camera);
    static float Left(const Engine::Camera& camera);
    static float Right(const Engine::Camera& camera);
};

}  // namespace KilnFramework::Runtime
