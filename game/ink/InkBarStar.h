#pragma once
// One star icon of the ink bar: shows its "on" or "off" texture.
#include "engine/core/objects/Component.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/RawImage.h"

namespace Game {

class InkBarStar : public Engine::Component {
public:
    void Awake() override;
    void SetStar(bool isOn);
    bool isOn() const { return _isOn; }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<InkBarStar>& t) {
        t.Field("_on", &InkBarStar::_on).Field("_off", &InkBarStar::_off);
    }

private:
    Engine::Ref<Engine::Sprite> _on;
    Engine::Ref<Engine::Sprite> _off;
    Engine::Ref<Engine::RawImage> _imgMain;
    bool _isOn = true;
};

}  // namespace Game
