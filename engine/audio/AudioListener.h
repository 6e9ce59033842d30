#pragma once
// The ears of the scene, usually on the camera: 3D sources fade with their distance from the
// first enabled listener. Distances are measured in the x-y plane, the plane the game plays in;
// depth only orders drawing. Without a listener, 3D sources are heard as flat (2D) ones.
#include "engine/core/math/Vector.h"
#include "engine/core/objects/Component.h"

namespace Engine {

class AudioListener final : public Component {
public:
    ~AudioListener() override;
    // The first enabled listener, or null.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
    bool usesFrameHooks() const override { return false; }
    bool allowMultiple() const override { return false; }
};

}  // namespace Engine
