#pragma once
// A TrueType font (SDL2_ttf), loaded as an asset: Resources::Load<Font>("fonts/DejaVuSans") or
// {"asset": "fonts/DejaVuSans"} in content. The file is looked for as content/fonts/<name>.ttf,
// beside the executable, then among the system's DejaVu fonts. A missing font is reported once;
// it then measures text approximately and renders nothing (callers may draw a placeholder).
// Rendered lines are cached by (text, pixel size) as white textures: tint them with the vertex
// colour. Owned by Resources for the run. Main thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include "engine/core/content/Asset.h"
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Texture.h"

namespace Engine {

struct TextLine {
    std::shared_ptr<Texture> texture;  // white glyphs with alpha coverage; null when missing
    Vector2Int size;                    // pixels
};

class Font : public Asset {
public:
    ~Font() override;
    // Loads a font file; an unreadable file gives a font with valid() false (reported once).
    static std::unique_ptr<Font> FromFile(const std::string& name, const std::string& file);
    // The default UI font (DejaVuSans), loaded on first use.
    static Font* Default();

    bool valid() const { return !file_.empty(); }
    const std::string& file() const { return file_; }
    // One line of text, cached. Missing font: size from an estimate, texture null. The reference
    // is valid until the next RenderLine (the cache may let go of old lines); keep the texture's
    // shared_ptr to hold on to it.
    const TextLine& RenderLine(std::string_view text, int pixelSize);
    // Size of one line in pixels without rendering it.
    Vector2Int Measure(std::string_view text, int pixelSize);
    // Distance between baselines of consecutive lines.
    int LineHeight(int pixelSize);

private:
    struct SizedFont;
    SizedFont* At(int pixelSize);
    std::string file_;
    std::map<int, std::unique_ptr<SizedFont>> sizes_;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.second != b.second) return a.second < b.second;
            return std::string_view(a.first) < std::string_view(b.first);
        }
    };
    std::map<std::pair<std::string, int>, TextLine, KeyLess> cache_;
};

}  // namespace Engine
