/*
 * Paints a JSON list of shapes into a new texture by signed distance. PaintSpriteShapes checks the
 * picture's settings, then hands the shapes in list order to PaintShape, so later ones lie over
 * earlier ones. PaintShape gets a distance function from ReadOutline, evaluates it at pixel
 * centres, turns the distance into coverage and blends the colour in. One Reader carries the
 * caller's error string through these steps; a failed read stops the painting and drops the
 * unfinished picture.
 */
#include "engine/render/assets/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "engine/core/content/JsonValues.h"
#include "engine/core/math/Color.h"

namespace Engine {

namespace {
using Json = nlohmann::json;
constexpr int MaxSide = 2048;  // a typo in "size" must not ask for gigabytes

// Reads typed values from the JSON. It refers to the caller's string, which must outlive it.
struct Reader {
    std::string& error;
    bool Fail(const std::string& what) {
        // The first message is kept, so the string must be empty on entry for a new error to show.
        if (error.empty()) error = what;
        return false;
    }
    bool Num(const Json& j, const char* key, float& out, bool required = true) {
        auto it = j.find(key);
        // An absent optional key counts as success and leaves `out` untouched, so callers set the
        // default beforehand.
        if (it == j.end()) return required ? Fail(std::string("missing \"") + key + "\"") : true;
        if (!NumberFits<float>(*it)) return Fail(std::string("\"") + key + "\" must be a finite number");
        out = it->get<float>();
        return true;
    }
    bool Vec(const Json& j, Vector2& out, const std::string& what) {
        if (!j.is_array() || j.size() != 2 || !NumberFits<float>(j[0]) || !NumberFits<float>(j[1]))
            return Fail(what + " must be [x, y]");
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    bool Vec(const Json& j, const char* key, Vector2& out) {
        auto it = j.find(key);
        if (it == j.end()) return Fail(std::string("missing \"") + key + "\"");
        return Vec(*it, out, std::string("\"") + key + "\"");
    }
    bool Col(const Json& j, Color& out, const std::string& what) {
        if (j.is_string() && Color::FromHex(j.get<std::string>().c_str(), out)) return true;
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            // Alpha starts at 1, so a three-number colour is opaque.
            float c[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!NumberFits<float>(j[i])) return Fail(what + " must be a colour");
                c[i] = j[i].get<float>();
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return Fail(what + " must be a colour (\"#RRGGBB\" or [r, g, b])");
    }
};

using Distance = std::function<float(Vector2)>;  // signed: negative inside

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Turns a shape's geometry into a function from a point in pixels to its signed distance. The
// lambdas capture their numbers by value, so they stay valid after the JSON and these locals are
// gone.
std::optional<Distance> ReadOutline(const Json& s, Reader& r) {
    std::string kind = StringOr(s, "shape", "");
    if (kind == "circle") {
        Vector2 c;
        float rad = 0;
        if (!r.Vec(s, "center", c) || !r.Num(s, "radius", rad)) return std::nullopt;
        return Distance([c, rad](Vector2 p) { return (p - c).magnitude() - rad; });
    }
    if (kind == "ellipse") {
        Vector2 c, rr;
        if (!r.Vec(s, "center", c) || !r.Vec(s, "radii", rr)) return std::nullopt;
        // The estimate divides by both radii. The comma operator runs Fail for its message, then
        // yields nullopt.
        if (rr.x <= 0 || rr.y <= 0) return r.Fail("\"radii\" must be positive"), std::nullopt;
        // Distance estimate k0 (k0 - 1) / k1: close to the true distance near the edge.
        return Distance([c, rr](Vector2 p) {
            Vector2 q = p - c;
            float k0 = Vector2(q.x / rr.x, q.y / rr.y).magnitude();
            float k1 = Vector2(q.x / (rr.x * rr.x), q.y / (rr.y * rr.y)).magnitude();
            // At the exact centre k0 and k1 are both 0, so minus the smaller radius, the true
            // depth there, replaces the division.
            return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rr.x, rr.y);
        });
    }
    if (kind == "rect") {
        auto it = s.find("rect");
        if (it == s.end() || !it->is_array() || it->size() != 4) return r.Fail("\"rect\" must be [x, y, w, h]"), std::nullopt;
        for (auto& v : *it)
            if (!v.is_number()) return r.Fail("\"rect\" must be [x, y, w, h]"), std::nullopt;
        float x = (*it)[0], y = (*it)[1], w = (*it)[2], h = (*it)[3], rad = 0;
        if (!r.Num(s, "radius", rad, false)) return std::nullopt;
        // A radius above half the shorter side would make `half` negative; in a 112 x 40 rect it
        // is held to 20.
        rad = std::clamp(rad, 0.0f, std::min(w, h) * 0.5f);
        // The box shrinks by the corner radius and the distance loses the same amount at the end,
        // which puts the straight edges back in place and rounds the corners.
        Vector2 c{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f - rad, h * 0.5f - rad};
        return Distance([c, half, rad](Vector2 p) {
            // Absolute values fold the four quadrants into one. For half = (10, 5) and rad = 0, a
            // point 13 right and 9 up of the centre has q = (3, 4) and distance 5; one 8 to the
            // right has q = (-2, -5) and distance -2.
            Vector2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
            Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - rad;
        });
    }
    if (kind == "polygon") {
        auto it = s.find("points");
        if (it == s.end() || !it->is_array() || it->size() < 3)
            return r.Fail("\"points\" must list at least three [x, y]"), std::nullopt;
        std::vector<Vector2> pts;
        for (auto& j : *it) {
            Vector2 p;
            if (!r.Vec(j, p, "a polygon point")) return std::nullopt;
            pts.push_back(p);
        }
        // Distance to the nearest edge, negative inside by the crossing rule.
        return Distance([pts](Vector2 p) {
            float best = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vector2 a = pts[j], b = pts[i], e = b - a, w = p - a;
                // t is the nearest point's place along the edge, held between its ends. The 1e-12
                // floor avoids 0 / 0 when two neighbouring points coincide.
                float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
                best = std::min(best, (w - e * t).magnitude());
                // A ray to the right of p flips `inside` at each edge it crosses. Comparing with >
                // at both ends counts a vertex shared by two rising edges once, and a level edge
                // fails the first test, so b.y - a.y is not zero in the division.
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
            }
            return inside ? -best : best;
        });
    }
    r.Fail(kind.empty() ? "a shape without \"shape\"" : "unknown shape '" + kind + "'");
    return std::nullopt;
}

// Source-over onto a straight-alpha pixel.
void Blend(Color32& dst, Color src, float coverage) {
    // Coverage scales the source alpha. On a fully transparent pixel, opaque red at coverage 0.5
    // gives outA = 0.5 and r = 0.5 / 0.5 = 1, so the edge softens through alpha and not by
    // darkening.
    float a = src.a * coverage;
    if (a <= 0) return;
    Color d = dst.ToColor();
    float outA = a + d.a * (1 - a);
    auto mix = [&](float s, float dd) { return outA > 0 ? (s * a + dd * d.a * (1 - a)) / outA : 0; };
    dst = Color32::From({mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), outA});
}

// Treats the edge as straight within a pixel: distance 0 gives 0.5, -0.5 or deeper gives 1, and
// 0.5 or farther gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

bool PaintShape(Texture& tex, const Json& s, Reader& r) {
    if (!s.is_object()) return r.Fail("each shape must be an object");
    std::string kind = StringOr(s, "shape", "");
    if (kind == "stripes") {
        auto within = s.find("within");
        if (within == s.end() || !within->is_object()) return r.Fail("stripes need a \"within\" shape");
        auto dist = ReadOutline(*within, r);
        if (!dist) return false;
        float width = 0, angle = 0;
        if (!r.Num(s, "width", width) || !r.Num(s, "angle", angle, false)) return false;
        if (width <= 0) return r.Fail("stripe \"width\" must be positive");
        auto cs = s.find("colors");
        if (cs == s.end() || !cs->is_array() || cs->empty()) return r.Fail("stripes need \"colors\"");
        std::vector<Color> colors;
        for (auto& c : *cs) {
            Color col;
            if (!r.Col(c, col, "a stripe colour")) return false;
            colors.push_back(col);
        }
        float rad = angle * 3.14159265f / 180.0f;
        Vector2 across{std::cos(rad), std::sin(rad)};
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cov = Coverage((*dist)(p));
                if (cov <= 0) continue;
                // Floor, unlike truncation, keeps the bands on both sides of 0 equally wide: with
                // width 16, -3 falls in band -1 and 20.5 in band 1.
                long band = static_cast<long>(std::floor(Dot(p, across) / width));
                size_t n = colors.size();
                Color32 px = tex.GetPixel(x, y);
                // In C++ % keeps the sign of band, so n is added before a second %: with two
                // colours, band -1 gives (-1 + 2) % 2 = 1.
                Blend(px, colors[static_cast<size_t>(((band % static_cast<long>(n)) + static_cast<long>(n)) % static_cast<long>(n))], cov);
                tex.SetPixel(x, y, px);
            }
        return true;
    }
    auto dist = ReadOutline(s, r);
    if (!dist) return false;
    Color fill;
    auto fc = s.find("color");
    if (fc == s.end()) return r.Fail("shape '" + kind + "' needs a \"color\"");
    if (!r.Col(*fc, fill, "\"color\"")) return false;
    Color outline;
    float outlineWidth = 0;
    if (auto oc = s.find("outline"); oc != s.end()) {
        if (!r.Col(*oc, outline, "\"outline\"")) return false;
        // This default holds when "outlineWidth" is absent; without an outline the width stays 0
        // and the plain fill below is used.
        outlineWidth = 2;
        if (!r.Num(s, "outlineWidth", outlineWidth, false)) return false;
    }
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) {
            float d = (*dist)({x + 0.5f, y + 0.5f});
            if (d > 1) continue;
            Color32 px = tex.GetPixel(x, y);
            if (outlineWidth > 0) {
                // The outline colour covers the whole shape, then the fill goes over it, drawn in
                // by the width. With width 4 and opaque colours, d = -2 gives fill coverage 0 and
                // leaves the outline, while d = -6 gives 1 and shows the fill.
                Blend(px, outline, Coverage(d));
                Blend(px, fill, Coverage(d + outlineWidth));
            } else {
                Blend(px, fill, Coverage(d));
            }
            tex.SetPixel(x, y, px);
        }
    return true;
}
}  // namespace

std::optional<SpritePicture> PaintSpriteShapes(const Json& d, std::string& error) {
    Reader r{error};
    if (!d.is_object()) return r.Fail("the description must be an object"), std::nullopt;
    Vector2 size;
    if (!r.Vec(d, "size", size)) return std::nullopt;
    if (size.x < 1 || size.y < 1 || size.x > MaxSide || size.y > MaxSide)
        return r.Fail("\"size\" must be between 1 and " + std::to_string(MaxSide) + " pixels"), std::nullopt;
    SpritePicture pic;
    // The cast drops fractions, so 64.7 becomes 64; the lower limit of 1 keeps both sides above
    // zero.
    pic.texture = std::make_shared<Texture>(static_cast<int>(size.x), static_cast<int>(size.y));
    pic.pixelsPerUnit = 100;
    if (!r.Num(d, "pixelsPerUnit", pic.pixelsPerUnit, false)) return std::nullopt;
    if (pic.pixelsPerUnit <= 0) return r.Fail("\"pixelsPerUnit\" must be positive"), std::nullopt;
    if (d.contains("pivot") && !r.Vec(d["pivot"], pic.pivot, "\"pivot\"")) return std::nullopt;
    auto shapes = d.find("shapes");
    if (shapes == d.end() || !shapes->is_array()) return r.Fail("missing \"shapes\" list"), std::nullopt;
    for (auto& s : *shapes)
        if (!PaintShape(*pic.texture, s, r)) return std::nullopt;
    return pic;
}

}  // namespace Engine
