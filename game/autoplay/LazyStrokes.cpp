/*
 * Turns the positions of dogs and hives into a list of named strokes. Family hands the layout to a
 * Builder, whose constructor measures the group of dogs (its extremes and mean x). Build then runs
 * one method per kind of stroke in a fixed order, and each passes its shapes through Add, which
 * keeps them inside the view and appends them to the shared result. The same layout therefore
 * gives the same strokes in the same order.
 */
#include "game/autoplay/LazyStrokes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace Game::LazyStrokes {

using Engine::Vector3;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kArcStep = 0.25f;  // spacing of the points along a curve
constexpr float kFoot = 0.5f;      // legs reach down to about a dog's underside
constexpr size_t kMostPerDog = 3;  // dogs beyond the third add no strokes of their own
constexpr size_t kMostHives = 4;

// A format with a single number leaves b unused, which printf allows. A name longer than 47
// characters would be cut to fit the buffer.
std::string Name(const char* format, float a, float b = 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}
// Callers cast their index to int to select this overload; a size_t would be ambiguous between the
// two.
std::string Name(const char* format, int i, float a, float b = 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, i, a, b);
    return buf;
}

// Points on a circle from angle a0 to a1 (radians), about kArcStep apart, both ends included.
void Arc(Stroke& s, Vector3 c, float r, float a0, float a1) {
    // One point more than there are gaps. A half circle of radius 0.8 is 2.51 long, which needs 11
    // gaps and so 12 points, about 0.23 apart. The minimum of 2 keeps the division by n - 1 below
    // valid.
    int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) * r / kArcStep)) + 1);
    for (int i = 0; i < n; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(n - 1);
        s.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), 0});
    }
}

class Builder {
public:
    // Needs at least one dog, since the extremes start from the first; Family checks this before
    // building.
    explicit Builder(const LevelLayout& layout) : layout_(layout) {
        const auto& dogs = layout.dogs;
        left_ = right_ = dogs.front().x;
        top_ = low_ = dogs.front().y;
        for (const Vector3& d : dogs) {
            left_ = std::min(left_, d.x);
            right_ = std::max(right_, d.x);
            top_ = std::max(top_, d.y);
            low_ = std::min(low_, d.y);
            meanX_ += d.x / float(dogs.size());
        }
    }

    std::vector<NamedStroke> Build() {
        Arches();
        Boxes();
        Loops();
        Bars();
        Across();
        Walls();
        Scribbles();
        Platforms();
        // Moves the result out, so a Builder is good for one Build.
        return std::move(out_);
    }

private:
    std::vector<Vector3> FirstDogs() const {
        // A copy, so cutting it leaves the layout whole. Dogs are listed left to right, so the
        // leftmost three remain.
        auto dogs = layout_.dogs;
        if (dogs.size() > kMostPerDog) dogs.resize(kMostPerDog);
        return dogs;
    }

    void Add(std::string name, Stroke s) {
        // Points outside are pulled to the border rather than dropped, so a wide arc flattens
        // against the wall. With the default view, x stays within 4.4 of the centre and y at or
        // below 7.8; there is no lower bound on y.
        float edge = layout_.halfWidth - 0.1f, ceiling = layout_.halfHeight - 0.2f;
        for (Vector3& p : s) {
            p.x = std::clamp(p.x, -edge, edge);
            p.y = std::min(p.y, ceiling);
        }
        out_.push_back({std::move(name), std::move(s)});
    }

    void Arches() {
        for (float r : {0.8f, 1.2f, 1.7f}) {
            // One stroke covers all the dogs: the line runs on from the right foot of one arch to
            // the left foot of the next.
            Stroke s;
            for (const Vector3& d : layout_.dogs) {
                s.push_back({d.x - r, d.y - kFoot, 0});
                Arc(s, d, r, kPi, 0);
                s.push_back({d.x + r, d.y - kFoot, 0});
            }
            Add(Name("arch-%.1f", r), s);
        }
        if (layout_.dogs.size() < 2) return;
        for (float pad : {0.9f, 1.5f}) {
            // Spans the group with pad to spare on both sides: dogs at x = -1 and 2 with pad 0.9
            // give radius 2.4 round x = 0.5, from -1.9 to 2.9. The arc is centred at the highest
            // dog's y, while the legs reach below the lowest.
            float r = (right_ - left_) / 2 + pad;
            Vector3 c{(left_ + right_) / 2, top_, 0};
            Stroke s{{c.x - r, low_ - kFoot, 0}};
            Arc(s, c, r, kPi, 0);
            s.push_back({c.x + r, low_ - kFoot, 0});
            Add(Name("archall-%.1f", pad), s);
        }
    }

    void Boxes() {
        for (float half : {0.9f, 1.4f})
            for (float height : {1.1f, 1.9f}) {
                Stroke s;
                for (const Vector3& d : layout_.dogs) {
                    s.push_back({d.x - half, d.y - kFoot, 0});
                    s.push_back({d.x - half, d.y + height, 0});
                    s.push_back({d.x + half, d.y + height, 0});
                    s.push_back({d.x + half, d.y - kFoot, 0});
                }
                Add(Name("box-w%.1f-h%.1f", half, height), s);
            }
        if (layout_.dogs.size() < 2) return;
        for (float pad : {0.9f, 1.5f}) {
            float x0 = left_ - pad, x1 = right_ + pad, y = top_ + 1.3f;
            Add(Name("boxall-%.1f", pad),
                {{x0, low_ - kFoot, 0}, {x0, y, 0}, {x1, y, 0}, {x1, low_ - kFoot, 0}});
        }
    }

    void Loops() {
        for (float r : {0.75f, 1.0f, 1.4f}) {
            Stroke s;
            // Starts at the bottom and makes a full turn plus 0.2 radians, so the end overlaps the
            // start and the loop closes.
            for (const Vector3& d : FirstDogs()) Arc(s, d, r, -kPi / 2, 1.5f * kPi + 0.2f);
            // Two decimals here, because 0.75 would lose its last digit with one.
            Add(Name("loop-%.2f", r), s);
        }
    }

    void Bars() {
        for (float height : {0.9f, 1.6f, 2.6f})
            for (float width : {2.5f, 5.0f, 2 * layout_.halfWidth}) {
                float y = top_ + height, half = width / 2;
                // Centred on the dogs' mean x, but shifted to stay in view: with half width 4.5, a
                // bar of 5 and a mean of 3, the centre becomes 2. The full-width bar can only be
                // centred at 0.
                float c = std::clamp(meanX_, -layout_.halfWidth + half, layout_.halfWidth - half);
                Add(Name("bar-h%.1f-w%.1f", height, width), {{c - half, y, 0}, {c + half, y, 0}});
            }
    }

    void Across() {
        for (size_t i = 0; i < layout_.hives.size() && i < kMostHives; ++i) {
            Vector3 h = layout_.hives[i];
            Vector3 d = layout_.dogs.front();
            for (const Vector3& dog : layout_.dogs)
                if (Vector3::Distance(dog, h) < Vector3::Distance(d, h)) d = dog;
            Vector3 way = d - h;
            float length = way.magnitude();
            // A hive on top of its dog gives no direction, and the division below would blow up.
            if (length < 1e-3f) continue;
            // The direction from hive to dog, turned a quarter and scaled to 1.6, so each bar is
            // 3.2 long. With the hive at (0, 4) and the dog at (0, 0), the bars lie flat at y = 2
            // and y = 0.8.
            Vector3 n{-way.y / length * 1.6f, way.x / length * 1.6f, 0};
            for (float f : {0.5f, 0.8f}) {
                Vector3 p = h + way * f;
                Add(Name("across%d-%.1f", int(i + 1), f), {p - n, p + n});
            }
        }
    }

    void Walls() {
        auto dogs = FirstDogs();
        for (size_t i = 0; i < dogs.size(); ++i)
            for (float side : {-1.0f, 1.0f})
                for (float height : {1.6f, 3.0f}) {
                    float x = dogs[i].x + side * 0.8f;
                    Add(Name(side < 0 ? "wall%d-left-%.1f" : "wall%d-right-%.1f", int(i + 1), height),
                        {{x, dogs[i].y - kFoot, 0}, {x, dogs[i].y + height, 0}});
                }
    }

    void Scribbles() {
        for (float low : {0.7f, 1.5f}) {
            float x0 = left_ - 1.2f, x1 = right_ + 1.2f;
            // Zigs are about 0.4 wide, with at least six: a span of 4.5 gives 11 zigs and 12
            // points, every second one raised by 0.8.
            int zigs = std::max(6, static_cast<int>((x1 - x0) / 0.4f));
            Stroke s;
            for (int k = 0; k <= zigs; ++k)
                s.push_back({x0 + (x1 - x0) * float(k) / float(zigs), top_ + low + (k % 2 ? 0.8f : 0.0f), 0});
            Add(Name("scribble-%.1f", low), s);
        }
    }

    void Platforms() {
        auto dogs = FirstDogs();
        for (size_t i = 0; i < dogs.size(); ++i)
            for (float half : {0.8f, 1.5f}) {
                float y = dogs[i].y - 0.6f;
                Add(Name("platform%d-%.1f", int(i + 1), half), {{dogs[i].x - half, y, 0}, {dogs[i].x + half, y, 0}});
            }
    }

    // Held by reference: the layout must outlive the builder, as it does within Family.
    const LevelLayout& layout_;
    std::vector<NamedStroke> out_;
    float left_ = 0, right_ = 0, top_ = 0, low_ = 0, meanX_ = 0;
};
}  // namespace

std::vector<NamedStroke> Family(const LevelLayout& layout) {
    if (layout.dogs.empty()) return {};
    return Builder(layout).Build();
}

}  // namespace Game::LazyStrokes
