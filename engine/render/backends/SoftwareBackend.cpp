/*
 * Rasterises triangles into an RGBA texture on the CPU. DrawTriangles cuts the clip to the target
 * and passes index triples to FillTriangle, which tests pixel centres against the three edges,
 * interpolates colour and uv, samples the texture and blends the result in. ReadPixels hands out a
 * copy, so later frames do not change it. size_ and target_ change together in BeginFrame, and the
 * pixel loops rely on that.
 */
#include "engine/render/backends/SoftwareBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
struct Rgba {
    float r, g, b, a;
};
Rgba ToF(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Rgba Sample(const Texture& t, float u, float v) {
    // Bilinear, texel centres at (i + 0.5) / size, clamped at the edges.
    float fx = u * static_cast<float>(t.width()) - 0.5f, fy = v * static_cast<float>(t.height()) - 0.5f;
    // With width 4, u = 0.5 gives fx = 1.5, so texels 1 and 2 are mixed half and half; u = 0 gives
    // fx = -0.5, and both neighbours clamp to texel 0.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
        return ToF(t.GetPixel(std::clamp(x, 0, t.width() - 1), std::clamp(y, 0, t.height() - 1)));
    };
    Rgba c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
    // Weight colours by alpha so transparent texels do not darken edges.
    auto lerp = [](Rgba a, Rgba b, float k) {
        // Halfway between opaque red and a transparent black texel, wa = 0.5 and wb = 0, so the
        // result is full red at alpha 0.5.
        float wa = a.a * (1 - k), wb = b.a * k, w = wa + wb;
        Rgba out{0, 0, 0, w};
        if (w > 0) out = {(a.r * wa + b.r * wb) / w, (a.g * wa + b.g * wb) / w, (a.b * wa + b.b * wb) / w, w};
        return out;
    };
    return lerp(lerp(c00, c10, tx), lerp(c01, c11, tx), ty);
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void BlendOver(Color32& dst, Rgba s) {
    if (s.a <= 0) return;
    Rgba d = ToF(dst);
    // Half-transparent white over opaque black gives outA = 0.5 + 1 * 0.5 = 1 and a channel of
    // 0.5, stored as 128.
    float outA = s.a + d.a * (1 - s.a);
    auto mix = [&](float sc, float dc) { return outA > 0 ? (sc * s.a + dc * d.a * (1 - s.a)) / outA : 0; };
    dst = {Byte(mix(s.r, d.r)), Byte(mix(s.g, d.g)), Byte(mix(s.b, d.b)), Byte(outA)};
}

// Twice the signed area of (a, b, p): positive when p lies to the same side of a→b as a
// positively wound triangle's inside.
float EdgeValue(Vector2 a, Vector2 b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}
// A pixel centre exactly on an edge belongs to one triangle only, so a translucent quad does not
// blend its diagonal twice: neighbours run a shared edge in opposite directions, and only one
// direction owns it.
bool OwnsEdge(Vector2 a, Vector2 b) {
    return b.y > a.y || (b.y == a.y && b.x < a.x);
}
// On a shared diagonal from (0, 0) to (4, 4), the centre (1.5, 1.5) gives e = 0 in both triangles;
// the one that runs the edge upwards owns it and paints the pixel.
bool Covers(float e, bool owned) {
    return e > 0 || (e == 0 && owned);
}
}  // namespace

SoftwareBackend::SoftwareBackend(Vector2Int size)
    : size_{std::max(size.x, 1), std::max(size.y, 1)}, target_(std::make_shared<Texture>(size_.x, size_.y)) {}

bool SoftwareBackend::BeginFrame(Vector2Int size) {
    // Sides below 1 are raised to 1, so there is a target even for an empty request.
    size = {std::max(size.x, 1), std::max(size.y, 1)};
    if (!(size == size_)) {
        size_ = size;
        target_ = std::make_shared<Texture>(size_.x, size_.y);
    }
    // ReadPixels answers null from here until finished_ is set again, so a half-drawn frame is not
    // handed out.
    finished_ = false;
    return true;
}

void SoftwareBackend::Clear(Color32 color) {
    std::fill(target_->data(), target_->data() + static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y),
              color);
}

void SoftwareBackend::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, const Rect* clip) {
    // The clip is rounded outwards and held within the target, which lets FillTriangle write to
    // rows without a bounds check of its own.
    int x0 = 0, y0 = 0, x1 = size_.x, y1 = size_.y;
    if (clip) {
        x0 = std::max(x0, static_cast<int>(std::floor(clip->xMin())));
        y0 = std::max(y0, static_cast<int>(std::floor(clip->yMin())));
        x1 = std::min(x1, static_cast<int>(std::ceil(clip->xMax())));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip->yMax())));
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A negative index turns into a huge size_t, so the comparison below rejects it along with
        // an index past the end.
        size_t a = static_cast<size_t>(indices[i]), b = static_cast<size_t>(indices[i + 1]),
               c = static_cast<size_t>(indices[i + 2]);
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        FillTriangle(texture, vertices[a], vertices[b], vertices[c], x0, y0, x1, y1);
    }
}

void SoftwareBackend::FillTriangle(const Texture* texture, const Vertex& a, const Vertex& first,
                                   const Vertex& second, int cx0, int cy0, int cx1, int cy1) {
    // Wind positively so the edge values are positive inside.
    const float signedArea = EdgeValue(a.position, first.position, second.position.x, second.position.y);
    const float area = std::abs(signedArea);
    // A triangle with almost no area would make the weights divide by zero or nearly so.
    if (area < 1e-9f) return;
    // Swapping whole vertices reverses the winding while each colour and uv stays with its
    // position.
    const Vertex& b = signedArea < 0 ? second : first;
    const Vertex& c = signedArea < 0 ? first : second;
    Vector2 p0 = a.position, p1 = b.position, p2 = c.position;
    bool own0 = OwnsEdge(p1, p2), own1 = OwnsEdge(p2, p0), own2 = OwnsEdge(p0, p1);
    // The box is half open: x from 2.3 to 5.6 gives columns 2 to 5, the last tested at its centre
    // 5.5.
    int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    Rgba ca = ToF(a.color), cb = ToF(b.color), cc = ToF(c.color);
    bool textured = texture && texture->width() > 0 && texture->height() > 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Each value belongs to the edge opposite one vertex: e0 to a, e1 to b, e2 to c.
            // Together they make up the area, so the weights add up to 1 apart from rounding.
            float e0 = EdgeValue(p1, p2, px, py), e1 = EdgeValue(p2, p0, px, py),
                  e2 = EdgeValue(p0, p1, px, py);
            if (!Covers(e0, own0) || !Covers(e1, own1) || !Covers(e2, own2)) continue;
            // Barycentric weights.
            float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;
            Rgba col{ca.r * w0 + cb.r * w1 + cc.r * w2, ca.g * w0 + cb.g * w1 + cc.g * w2,
                     ca.b * w0 + cb.b * w1 + cc.b * w2, ca.a * w0 + cb.a * w1 + cc.a * w2};
            if (textured) {
                float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2,
                      v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
                Rgba t = Sample(*texture, u, v);
                col = {col.r * t.r, col.g * t.g, col.b * t.b, col.a * t.a};
            }
            Color32* row = target_->data() + static_cast<size_t>(y) * static_cast<size_t>(size_.x);
            BlendOver(row[x], col);
        }
}

std::shared_ptr<Texture> SoftwareBackend::ReadPixels() {
    if (!finished_) return nullptr;
    auto copy = std::make_shared<Texture>(size_.x, size_.y);
    // The factor 4 is the size of a Color32, one byte for each of its four channels.
    std::memcpy(copy->data(), target_->data(),
                static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
    return copy;
}

}  // namespace Engine
