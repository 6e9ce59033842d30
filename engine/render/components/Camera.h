#pragma once
// An orthographic camera. Its view is centred on its transform's position; orthographicSize is
// half the view height in world units, and the width is 2 * orthographicSize * aspect. The aspect
// follows the screen (Screen::width / Screen::height) unless set; ResetAspect returns to that.
// Screen points are pixels from the bottom-left of the screen with z the depth in front of the
// camera. The camera's rotation is not applied (the game's cameras never turn).
// The view fills the screen except the bands SetScreenInsets keeps free at the bottom and the top
// (where a banner advert sits): pixelRect is that rectangle, the aspect follows it, the point
// conversions map into it, and world items are drawn only inside it.
// Camera::main(): the first enabled camera tagged "MainCamera", else the first enabled camera.
// Main thread.
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

class Camera : public Component {
public:
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float v) { orthographicSize_ = v; }
    bool orthographic() const { return true; }
    float aspect() const;
    void aspect(float v) { aspect_ = v; }
    void ResetAspect() { aspect_ = 0; }
    Color backgroundColor() const { return backgroundColor_; }
    void backgroundColor(Color c) { backgroundColor_ = c; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The view in screen pixels from the bottom-left.
    Rect pixelRect() const;
    // Pixels at the screen's bottom and top edges that no camera draws into (0, 0: none).
    static void SetScreenInsets(float bottomPixels, float topPixels);

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Pixels per world unit on screen.
    float pixelsPerUnit() const;

    bool usesFrameHooks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("orthographicSize", &Camera::orthographicSize_)
            .Field("backgroundColor", &Camera::backgroundColor_)
            .Field("aspect", &Camera::aspect_);
    }

private:
    static inline float s_insetBottom = 0;
    static inline float s_insetTop = 0;
    float orthographicSize_ = 5;
    float aspect_ = 0;  // 0: follow the screen
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
};

}  // namespace Engine
