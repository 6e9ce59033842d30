/*
 * Tracks the enabled cameras and converts between screen pixels and world units for an
 * orthographic view. OnEnable and OnDisable maintain the shared list that main() searches, while
 * the conversions combine the transform's position, orthographicSize_ and the screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    // The first enabled camera with the tag wins; without one, the camera enabled earliest serves.
    for (Camera* c : cams)
        if (c->sceneObject() && c->sceneObject()->tag() == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() { Enabled().push_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    // A positive aspect_ overrides the screen's own ratio.
    if (aspect_ > 0) return aspect_;
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // orthographicSize_ is half the visible height: size 5 on 1080 pixels gives 108 pixels per
    // unit.
    return orthographicSize_ > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize_) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform()->position();
    float h = 2 * orthographicSize_, w = h * aspect();
    // At least 1, so an empty screen causes no division by zero.
    float pw = static_cast<float>(std::max(pixelWidth(), 1)), ph = static_cast<float>(std::max(pixelHeight(), 1));
    return {p.x + (screen.x / pw - 0.5f) * w, p.y + (screen.y / ph - 0.5f) * h, p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform()->position();
    float h = 2 * orthographicSize_, w = h * aspect();
    float pw = static_cast<float>(pixelWidth()), ph = static_cast<float>(pixelHeight());
    // Reverses ScreenToWorldPoint; a view without extent gives 0.
    float x = w != 0 ? ((world.x - p.x) / w + 0.5f) * pw : 0;
    float y = h != 0 ? ((world.y - p.y) / h + 0.5f) * ph : 0;
    return {x, y, world.z - p.z};
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Camera, "Engine.Camera")
