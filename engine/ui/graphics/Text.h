#pragma once
// A UI text label: a string drawn in a font asset at fontSize canvas units, tinted by its
// colour, one line per '\n', placed inside its rectangle by alignment. No wrapping and no best
// fit: text wider than the rectangle overflows it. Without a font asset the default UI font is
// used; a font that cannot be loaded is reported once by the render layer and draws nothing.
// Main thread.
#include <string>
#include "engine/core/objects/Object.h"
#include "engine/render/assets/Font.h"
#include "engine/ui/graphics/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    Font* font() const { return font_.get(); }
    void font(Font* f) { font_ = f; }
    int fontSize() const { return fontSize_; }
    void fontSize(int s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void alignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void lineSpacing(float s) { lineSpacing_ = s; }

    // The font drawn with: the asset, else the default UI font.
    Font* drawFont() const;
    void Draw(UIDrawContext& ctx) override;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Base<Graphic>()
            .Field("text", &Text::text_)
            .Field("font", &Text::font_)
            .Field("fontSize", &Text::fontSize_)
            .Field("alignment", &Text::alignment_)
            .Field("lineSpacing", &Text::lineSpacing_);
    }

private:
    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::TextAnchor, {Engine::TextAnchor::UpperLeft, "UpperLeft"},
                  {Engine::TextAnchor::UpperCenter, "UpperCenter"}, {Engine::TextAnchor::UpperRight, "UpperRight"},
                  {Engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {Engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                  {Engine::TextAnchor::MiddleRight, "MiddleRight"}, {Engine::TextAnchor::LowerLeft, "LowerLeft"},
                  {Engine::TextAnchor::LowerCenter, "LowerCenter"}, {Engine::TextAnchor::LowerRight, "LowerRight"})
