#pragma once
// A bouncy pad: a body landing on its top face (the side its up axis points to) is thrown back
// along that axis at `_launchSpeed` units per second, however fast it came; its motion along the
// face is kept. Only dynamic bodies on a layer of `_layers` bounce, and only on the top face: a
// side or underside touch is an ordinary contact. A dog dropped on the pad bounces up, and so do
// the drawn line and props; a bee meets it as a solid obstacle (its own flight takes over at once).
// A body that arrives slower than `_restSpeed` toward the face rests on it instead: the line laid
// on the pad deadens it, and what lands on that line never touches the pad.
// `_spring`, when set, squashes and springs back at each launch. Main thread.
#include "engine/core/objects/Layers.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/core/singletons/CachedComponent.h"

namespace Game {

class BouncePad : public KilnFramework::Runtime::CachedComponent {
public:
    void Awake() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnDestroy() override;
    bool usesFrameHooks() const override { return false; }

    int launches() const { return _launches; }

    static void Reflect(Engine::TypeBuilder<BouncePad>& t) {
        t.Base<KilnFramework::Runtime::CachedComponent>()
            .Field("_launchSpeed", &BouncePad::_launchSpeed)
            .Field("_restSpeed", &BouncePad::_restSpeed)
            .Field("_layers", &BouncePad::_layers)
            .Field("_spring", &BouncePad::_spring);
    }

private:
    float _launchSpeed = 9;
    float _restSpeed = 0;
    Engine::LayerMask _layers = Engine::LayerMask::Everything();
    Engine::Ref<Engine::Transform> _spring;

    Engine::Vector3 _restScale{1, 1, 1};
    Engine::Tween _squash;
    int _launches = 0;
};

}  // namespace Game
