#include "engine/render/assets/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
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

// The pixels a shape can touch: every pixel whose centre lies outside is more than a pixel from
// the shape, so painting skips it without asking the distance. Bounds are widened by a margin that
// outgrows the float error of the distances at any magnitude; huge or non-finite coordinates give
// the whole texture.
struct Reach {
    double x0 = -HUGE_VAL, y0 = -HUGE_VAL, x1 = HUGE_VAL, y1 = HUGE_VAL;  // pixel centres, inclusive
    static Reach Box(double x0, double y0, double x1, double y1, double magnitude) {
        double margin = 2 + 1e-5 * magnitude;
        Reach r{x0 - margin, y0 - margin, x1 + margin, y1 + margin};
        if (!std::isfinite(r.x0 + r.y0 + r.x1 + r.y1)) return {};
        return r;
    }
    // Pixel columns (or rows) [first, last) of a side `size` pixels long whose centres lie in [lo, hi].
    static std::pair<int, int> Span(double lo, double hi, int size) {
        double first = std::max(std::ceil(lo - 0.5), 0.0), last = std::min(std::floor(hi - 0.5) + 1, double(size));
        return first < last ? std::pair{static_cast<int>(first), static_cast<int>(last)} : std::pair{0, 0};
    }
};

struct Outline {
    Distance distance;
    Reach reach;
};

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

double Largest(std::initializer_list<double> values) {
    double m = MaxSide;
    for (double v : values) m = std::max(m, std::abs(v));
    return m;
}

std::optional<Outline> ReadOutline(const Json& s, Reader& r) {
    std::string kind = StringOr(s, "shape", "");
    if (kind == "circle") {
        Vector2 c;
        float rad = 0;
        if (!r.Vec(s, "center", c) || !r.Num(s, "radius", rad)) return std::nullopt;
        double reach = double(rad) + 1;
        return Outline{[c, rad](Vector2 p) { return (p - c).magnitude() - rad; },
                       Reach::Box(c.x - reach, c.y - reach, c.x + reach, c.y + reach, Largest({c.x, c.y, rad}))};
    }
    if (kind == "ellipse") {
        Vector2 c, rr;
        if (!r.Vec(s, "center", c) || !r.Vec(s, "radii", rr)) return std::nullopt;
        if (rr.x <= 0 || rr.y <= 0) return r.Fail("\"radii\" must be positive"), std::nullopt;
        // Distance estimate k0 (k0 - 1) / k1: close to the true distance near the edge. Far from it
        // the estimate is no distance, so an ellipse reaches the whole texture.
        return Outline{[c, rr](Vector2 p) {
                           Vector2 q = p - c;
                           float k0 = Vector2(q.x / rr.x, q.y / rr.y).magnitude();
                           float k1 = Vector2(q.x / (rr.x * rr.x), q.y / (rr.y * rr.y)).magnitude();
                           return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rr.x, rr.y);
                       },
                       Reach{}};
    }
    if (kind == "rect") {
        auto it = s.find("rect");
        if (it == s.end() || !it->is_array() || it->size() != 4) return r.Fail("\"rect\" must be [x, y, w, h]"), std::nullopt;
        for (auto& v : *it)
            if (!v.is_number()) return r.Fail("\"rect\" must be [x, y, w, h]"), std::nullopt;
        float x = (*it)[0], y = (*it)[1], w = (*it)[2], h = (*it)[3], rad = 0;
        if (!r.Num(s, "radius", rad, false)) return std::nullopt;
        rad = std::clamp(rad, 0.0f, std::min(w, h) * 0.5f);
        Vector2 c{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f - rad, h * 0.5f - rad};
        // Past |half| + |rad| + 1 on either axis the distance is over a pixel, whatever the signs.
        double rx = std::abs(double(half.x)) + std::abs(double(rad)) + 1,
               ry = std::abs(double(half.y)) + std::abs(double(rad)) + 1;
        return Outline{[c, half, rad](Vector2 p) {
                           Vector2 q{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
                           Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                           return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - rad;
                       },
                       Reach::Box(c.x - rx, c.y - ry, c.x + rx, c.y + ry, Largest({c.x, c.y, rx, ry}))};
    }
    if (kind == "polygon") {
        auto it = s.find("points");
        if (it == s.end() || !it->is_array() || it->size() < 3)
            return r.Fail("\"points\" must list at least three [x, y]"), std::nullopt;
        std::vector<Vector2> pts;
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (auto& j : *it) {
            Vector2 p;
            if (!r.Vec(j, p, "a polygon point")) return std::nullopt;
            pts.push_back(p);
            x0 = std::min(x0, double(p.x)), y0 = std::min(y0, double(p.y));
            x1 = std::max(x1, double(p.x)), y1 = std::max(y1, double(p.y));
        }
        // Outside the points' box the crossing rule finds a point outside, and a pixel past the
        // box every edge is over a pixel away.
        Reach reach = Reach::Box(x0 - 1, y0 - 1, x1 + 1, y1 + 1, Largest({x0, y0, x1, y1}));
        // Distance to the nearest edge, negative inside by the crossing rule.
        return Outline{[pts](Vector2 p) {
            float best = 1e30f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vector2 a = pts[j], b = pts[i], e = b - a, w = p - a;
                float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-12f), 0.0f, 1.0f);
                best = std::min(best, (w - e * t).magnitude());
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
            }
            return inside ? -best : best;
        },
                       reach};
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

// Which of `n` colours band `position` (in band widths) takes. The band number may pass what an
// integer holds (bands far thinner than a pixel), so it is taken modulo n as a double, exactly;
// a position that is no finite number (an angle too large to give a direction, bands so thin the
// position overflows) paints the first colour.
size_t BandColour(float position, size_t n) {
    if (!std::isfinite(position)) return 0;
    double k = std::fmod(std::floor(double(position)), double(n));
    return static_cast<size_t>(k < 0 ? k + double(n) : k);
}

bool PaintShape(Texture& tex, const Json& s, Reader& r) {
    if (!s.is_object()) return r.Fail("each shape must be an object");
    std::string kind = StringOr(s, "shape", "");
    if (kind == "stripes") {
        auto within = s.find("within");
        if (within == s.end() || !within->is_object()) return r.Fail("stripes need a \"within\" shape");
        auto area = ReadOutline(*within, r);
        if (!area) return false;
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
        auto [xFirst, xEnd] = Reach::Span(area->reach.x0, area->reach.x1, tex.width());
        auto [yFirst, yEnd] = Reach::Span(area->reach.y0, area->reach.y1, tex.height());
        for (int y = yFirst; y < yEnd; ++y)
            for (int x = xFirst; x < xEnd; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f};
                float cov = Coverage(area->distance(p));
                if (cov <= 0) continue;
                Color32 px = tex.GetPixel(x, y);
                Blend(px, colors[BandColour(Dot(p, across) / width, colors.size())], cov);
                tex.SetPixel(x, y, px);
            }
        return true;
    }
    auto shape = ReadOutline(s, r);
    if (!shape) return false;
    Color fill;
    auto fc = s.find("color");
    if (fc == s.end()) return r.Fail("shape '" + kind + "' needs a \"color\"");
    if (!r.Col(*fc, fill, "\"color\"")) return false;
    Color outline;
    float outlineWidth = 0;
    if (auto oc = s.find("outline"); oc != s.end()) {
        if (!r.Col(*oc, outline, "\"outline\"")) return false;
        outlineWidth = 2;
        if (!r.Num(s, "outlineWidth", outlineWidth, false)) return false;
    }
    auto [xFirst, xEnd] = Reach::Span(shape->reach.x0, shape->reach.x1, tex.width());
    auto [yFirst, yEnd] = Reach::Span(shape->reach.y0, shape->reach.y1, tex.height());
    for (int y = yFirst; y < yEnd; ++y)
        for (int x = xFirst; x < xEnd; ++x) {
            float d = shape->distance({x + 0.5f, y + 0.5f});
            if (d > 1) continue;
            Color32 px = tex.GetPixel(x, y);
            if (outlineWidth > 0) {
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
