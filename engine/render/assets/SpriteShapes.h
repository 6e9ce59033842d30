#pragma once
// Procedural sprite pictures: a description of simple shapes painted in order into an RGBA
// texture, antialiased by their signed distance. content/sprites/<name>.json:
//   { "size": [128, 128], "pixelsPerUnit": 128, "pivot": [0.5, 0.5],
//     "shapes": [
//       { "shape": "circle",  "center": [64, 64], "radius": 60, "color": "#FFD54F",
//         "outline": "#5D4037", "outlineWidth": 4 },
//       { "shape": "ellipse", "center": [64, 64], "radii": [60, 40], "color": "#FFFFFF" },
//       { "shape": "rect",    "rect": [8, 8, 112, 40], "radius": 10, "color": "#8BC34A" },
//       { "shape": "polygon", "points": [[0, 0], [64, 120], [128, 0]], "color": "#9E9E9E" },
//       { "shape": "stripes", "within": { "shape": "ellipse", ... }, "width": 16, "angle": 0,
//         "colors": ["#000000", "#FFD54F"] } ] }
// Coordinates are pixels from the image's bottom-left; colours "#RRGGBB(AA)" or [r, g, b(, a)].
// "outline" draws a band of outlineWidth pixels inside the shape's edge. Stripes fill the
// `within` shape with bands `width` pixels wide, perpendicular to `angle` degrees (0: vertical
// bands across x). A description with errors answers none with a message naming the problem.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Texture.h"

namespace Engine {

struct SpritePicture {
    std::shared_ptr<Texture> texture;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

std::optional<SpritePicture> PaintSpriteShapes(const nlohmann::json& description, std::string& error);

}  // namespace Engine
