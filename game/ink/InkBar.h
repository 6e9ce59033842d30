#pragma once
// The ink bar: the remaining fraction as a fill, split marks at one and two thirds of its width,
// and one star icon per third that switches off as the fill passes below each threshold.
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/ink/InkBarStar.h"

namespace Game {

class InkBar : public Engine::Component {
public:
    void Awake() override;

    void Construct();
    void UpdateBar(float fillAmount);
    void UpdateBarAndSplit();
    // Stars the play currently earns.
    int starCount() const;

    const std::vector<Engine::Ref<InkBarStar>>& stars() const { return _stars; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& splits() const { return _objSplits; }
    float fillAmount() const { return _imgFill ? _imgFill->fillAmount() : 0.0f; }
    bool usesFrameHooks() const override { return false; }

    static void Reflect(Engine::TypeBuilder<InkBar>& t) {
        t.Field("_imgFill", &InkBar::_imgFill)
            .Field("_rtRoot", &InkBar::_rtRoot)
            .Field("_starTemplate", &InkBar::_starTemplate)
            .Field("_splitTemplate", &InkBar::_splitTemplate);
    }

private:
    void ConstructStars();
    void ConstructSplits();

    Engine::Ref<Engine::Image> _imgFill;
    Engine::Ref<Engine::RectTransform> _rtRoot;
    Engine::Ref<Engine::SceneObject> _starTemplate;
    Engine::Ref<Engine::SceneObject> _splitTemplate;
    std::vector<Engine::Ref<Engine::SceneObject>> _objSplits;
    std::vector<Engine::Ref<InkBarStar>> _stars;
    int _starIndex = 0;
};

}  // namespace Game
