#pragma once
// A circle of `radius` centred on `offset`; the radius scales with the larger of the object's
// x and y scale. A radius of zero or less gives no shape.
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void radius(float value);

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius_);
    }

protected:
    void CreateShapes(const ShapeFrame& frame) override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
