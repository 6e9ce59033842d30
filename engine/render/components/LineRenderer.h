#pragma once
// A polyline of positionCount points, drawn with a width and colour that run from start to end.
// Points are world positions (useWorldSpace, the default) or local to the transform. Widths are
// multiplied by widthMultiplier. numCornerVertices > 0 rounds the joins and numCapVertices > 0
// rounds the ends. Setting positionCount keeps the existing points and adds zero points; a
// SetPosition or GetPosition index outside [0, positionCount) is reported and ignored (GetPosition
// answers zero). Fewer than two points draw nothing.
#include <span>
#include <vector>
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector.h"
#include "engine/render/components/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void positionCount(int n);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    // Copies up to out.size() points; answers how many.
    int GetPositions(std::span<Vector3> out) const;

    bool useWorldSpace() const { return useWorldSpace_; }
    void useWorldSpace(bool v) { useWorldSpace_ = v; }
    bool loop() const { return loop_; }
    void loop(bool v) { loop_ = v; }
    float startWidth() const { return startWidth_; }
    void startWidth(float v) { startWidth_ = v; }
    float endWidth() const { return endWidth_; }
    void endWidth(float v) { endWidth_ = v; }
    float widthMultiplier() const { return widthMultiplier_; }
    void widthMultiplier(float v) { widthMultiplier_ = v; }
    Color startColor() const { return startColor_; }
    void startColor(Color c) { startColor_ = c; }
    Color endColor() const { return endColor_; }
    void endColor(Color c) { endColor_ = c; }
    // Sets both ends' colour; reads the start colour.
    Color color() const { return startColor_; }
    void color(Color c) { startColor_ = endColor_ = c; }
    int numCornerVertices() const { return numCornerVertices_; }
    void numCornerVertices(int v) { numCornerVertices_ = v < 0 ? 0 : v; }
    int numCapVertices() const { return numCapVertices_; }
    void numCapVertices(int v) { numCapVertices_ = v < 0 ? 0 : v; }

    Bounds bounds() const override;
    void Submit(RenderQueue& queue) override;

    static void Reflect(TypeBuilder<LineRenderer>& t) {
        t.Base<Renderer>()
            .Field("positions", &LineRenderer::positions_)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
            .Field("loop", &LineRenderer::loop_)
            .Field("startWidth", &LineRenderer::startWidth_)
            .Field("endWidth", &LineRenderer::endWidth_)
            .Field("widthMultiplier", &LineRenderer::widthMultiplier_)
            .Field("startColor", &LineRenderer::startColor_)
            .Field("endColor", &LineRenderer::endColor_)
            .Field("numCornerVertices", &LineRenderer::numCornerVertices_)
            .Field("numCapVertices", &LineRenderer::numCapVertices_);
    }

private:
    Vector3 WorldPoint(int index) const;
    std::vector<Vector3> positions_;
    std::vector<Vector2> scratch_;  // world points of this frame, reused
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
    int numCornerVertices_ = 0;
    int numCapVertices_ = 0;
};

}  // namespace Engine
