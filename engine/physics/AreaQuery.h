#pragma once
// Which bodies are in an area of the world, for things that act on everything within a region
// (a stream of air, a field). A body counts when its centre of mass lies in the area, whatever
// its shape (a long drawn line counts where its middle is), and when it is simulated; its
// object's layer must be in the mask. The world is seen as of the last step or SyncTransforms.
// `out` is cleared first and keeps its capacity, so a caller that reuses it allocates nothing
// once it has grown. Main thread.
#include <vector>
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Layers.h"

namespace Engine {

class Rigidbody2D;

class AreaQuery {
public:
    // Bodies of any type whose centre of mass lies in the box of `size` centred on `center` and
    // turned by `angleDegrees`, each once, in the world's body order.
    static void BodiesInBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                            std::vector<Rigidbody2D*>& out);
};

}  // namespace Engine
