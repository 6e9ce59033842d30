#pragma once
// A box of `size` centred on `offset` in the object's local space. A size below Box2D's
// resolution on either axis gives no shape.
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void size(Vector2 value);

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        t.Base<Collider2D>().Field("size", &BoxCollider2D::size_);
    }

protected:
    void CreateShapes(const ShapeFrame& frame) override;

private:
    Vector2 size_{1, 1};
};

}  // namespace Engine
