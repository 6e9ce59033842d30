#pragma once
// Plays a skeleton's clips and draws its shapes. Each track plays one clip; SetAnimation
// replaces the clip on a track and starts it from 0. Every frame the tracks advance by the
// scaled frame time × timeScale (0 freezes the pose), a looping clip wraps and a non-looping one
// holds its last pose; the pose starts from the bones' setup values and each track, in
// ascending order, overrides what its clip keys. The skeleton draws at the transform, mirrored
// about the object's origin by flipX / flipY, with the renderer's sorting layer and order.
// {"type": "Engine.SkeletonAnimation", "skeleton": {"asset": "anim/pawlo"}, "timeScale": 1,
//  "animationName": "idle", "loop": true, "flipX": false, "sortingOrder": 5}
// Main thread.
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/Skeleton.h"
#include "engine/core/math/Color.h"
#include "engine/render/components/Renderer.h"

namespace Engine {

class SkeletonAnimation final : public Renderer {
public:
    ~SkeletonAnimation() override;

    Skeleton* skeleton() const { return skeleton_.get(); }
    // Clears the tracks and shows the new skeleton's setup pose.
    void skeleton(Skeleton* value);
    float timeScale() const { return timeScale_; }
    void timeScale(float value) { timeScale_ = value; }
    bool flipX() const { return flipX_; }
    void flipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void flipY(bool v) { flipY_ = v; }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }

    // Plays `clipName` on `track` (0 and up) from its start, replacing the clip there. Without
    // such a clip it reports once per name, leaves the track and the pose as they are and
    // answers false.
    bool SetAnimation(int track, std::string_view clipName, bool loop);
    void ClearTrack(int track);
    // The clip playing on the track, "" when none.
    const std::string& currentClipName(int track) const;
    float trackTime(int track) const;
    // Moves the tracks by dt × timeScale and poses the bones (the frame calls this).
    void Advance(float dt);

    // The current local pose of a bone; the identity pose for an unknown name.
    BonePose bonePose(std::string_view boneName) const;
    // Where a bone's origin is in the world now.
    Vector3 boneWorldPosition(std::string_view boneName) const;

    Bounds bounds() const override;
    void Submit(RenderQueue& queue) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<SkeletonAnimation>& t) {
        t.Base<Renderer>()
            .Field("skeleton", &SkeletonAnimation::skeleton_)
            .Field("timeScale", &SkeletonAnimation::timeScale_)
            .Field("animationName", &SkeletonAnimation::animationName_)
            .Field("loop", &SkeletonAnimation::loop_)
            .Field("flipX", &SkeletonAnimation::flipX_)
            .Field("flipY", &SkeletonAnimation::flipY_)
            .Field("color", &SkeletonAnimation::color_);
    }

    // Advances every enabled skeleton (the frame's update pass).
    static void UpdateAll();

private:
    struct Track {
        const SkeletonClip* clip = nullptr;
        std::string name;
        float time = 0;
        bool loop = false;
    };
    // 2D affine placement: x' = a x + c y + tx, y' = b x + d y + ty.
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    };
    void ApplyPose();
    void ComputeWorld() const;
    Vector2 ToWorld(Vector2 skeletonPoint) const;

    Ref<Skeleton> skeleton_;
    float timeScale_ = 1;
    std::string animationName_;
    bool loop_ = true;
    bool flipX_ = false;
    bool flipY_ = false;
    Color color_ = Color::white();

    std::vector<Track> tracks_;
    std::vector<BonePose> pose_;
    mutable std::vector<Affine> world_;  // bone placements in skeleton space, from pose_
    const Skeleton* posedFor_ = nullptr;
};

}  // namespace Engine
