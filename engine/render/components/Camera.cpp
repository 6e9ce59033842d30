/*
 * Keeps a list of the enabled cameras and converts between screen pixels and world units for an
 * orthographic view. OnEnable and OnDisable maintain the list that main() searches. The size,
 * aspect and conversion methods build on pixelRect, which takes the shared static insets off the
 * current screen size. Nothing is cached, so a change of screen size or insets shows at the next
 * call.
 */
#include "engine/render/components/Camera.h"

#include <algorithm>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Application.h"

namespace Engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    auto& cams = Enabled();
    for (Camera* c : cams)
        if (c->sceneObject() && c->sceneObject()->tag() == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

void Camera::OnEnable() { Enabled().push_back(this); }
// Erasing by value keeps the others in enabling order, which main() relies on for its fallback.
void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::SetScreenInsets(float bottomPixels, float topPixels) {
    s_insetBottom = std::max(0.0f, bottomPixels);
    s_insetTop = std::max(0.0f, topPixels);
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The bottom band is served first and the top gets what is left, so the height can't go
    // negative: h = 100 with insets 80 and 50 gives top = 20 and height 0.
    float bottom = std::min(s_insetBottom, h), top = std::min(s_insetTop, h - bottom);
    return {0, bottom, w, h - bottom - top};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    // Zero or a negative value means no override.
    if (aspect_ > 0) return aspect_;
    Rect view = pixelRect();
    return view.height > 0 ? view.width / view.height : 1.0f;
}

float Camera::pixelsPerUnit() const {
    return orthographicSize_ > 0 ? static_cast<float>(pixelHeight()) / (2 * orthographicSize_) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform()->position();
    Rect view = pixelRect();
    float h = 2 * orthographicSize_, w = h * aspect();
    // At least one pixel, so the divisions below hold when the insets take the whole screen.
    float pw = std::max(view.width, 1.0f), ph = std::max(view.height, 1.0f);
    // The middle of the view lands on the camera. With a view 1000 pixels high from y = 0 and
    // orthographicSize 5, screen y 750 gives (0.75 - 0.5) * 10 = 2.5 units above it.
    return {p.x + ((screen.x - view.x) / pw - 0.5f) * w, p.y + ((screen.y - view.y) / ph - 0.5f) * h,
            p.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform()->position();
    Rect view = pixelRect();
    float h = 2 * orthographicSize_, w = h * aspect();
    // The inverse of ScreenToWorldPoint; a view with no world extent answers 0 instead of dividing
    // by zero.
    float x = w != 0 ? view.x + ((world.x - p.x) / w + 0.5f) * view.width : 0;
    float y = h != 0 ? view.y + ((world.y - p.y) / h + 0.5f) * view.height : 0;
    return {x, y, world.z - p.z};
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::Camera, "Engine.Camera")
