/*
 * Lays out a label in screen pixels and queues one piece of text for each non-empty line. Draw
 * scales the font size, counts the lines to get the block height, then places the block by the
 * alignment's row and each line by its column.
 */
#include "engine/ui/graphics/Text.h"

#include <cmath>
#include <string_view>
#include "engine/ui/layout/RectTransform.h"

ENGINE_REGISTER_TYPE(Engine::Text, "Engine.Text")

namespace Engine {

Font* Text::drawFont() const { return font_ ? font_.get() : Font::Default(); }

void Text::Draw(UIDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    Color c = DrawColor(ctx);
    if (!rt || c.a <= 0 || text_.empty() || fontSize_ <= 0) return;
    Font* f = drawFont();
    if (!f) return;
    Rect box = rt->screenRect();
    // Canvas units to pixels: the vertical scale of the rectangle on screen.
    Rect local = rt->rect();
    // A rectangle 50 units high shown at 100 pixels gives scale 2, so size 14 becomes 28. Without
    // a height there is no ratio to take.
    float scale = local.height > 0 ? box.height / local.height : rt->lossyScale().y;
    int pixelSize = std::max(1, int(std::lround(fontSize_ * scale)));
    float lineHeight = float(f->LineHeight(pixelSize)) * lineSpacing_;

    std::string_view all(text_);
    int lines = 1;
    for (char ch : all) lines += ch == '\n' ? 1 : 0;
    float blockHeight = lineHeight * float(lines);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so row 1,
    // column 2.
    int row = int(alignment_) / 3, column = int(alignment_) % 3;
    float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + blockHeight * 0.5f : box.yMin() + blockHeight;

    size_t start = 0;
    for (int i = 0; i < lines; ++i) {
        size_t end = all.find('\n', start);
        std::string_view line = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? all.size() : end + 1;
        // An empty line still advances i, so it keeps its height.
        if (line.empty()) continue;
        float width = float(f->Measure(line, pixelSize).x);
        float x = column == 0 ? box.xMin() : column == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
        float y = top - lineHeight * float(i + 1);
        ctx.queue.SubmitText(ctx.key, f, line, pixelSize, {std::round(x), std::round(y)}, c);
    }
}

}  // namespace Engine
