/*
 * Plays skeleton clips on numbered tracks and draws the posed shapes as textured quads. Each frame
 * UpdateAll advances the enabled components; the track times then give pose_, local to each parent
 * bone. ComputeWorld chains those poses into world_ matrices in the object's space, and ToWorld
 * applies the flips and the object's transform. Bounds, bone positions and drawing each recompute
 * world_ first, so it need not be kept current between calls.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include "engine/core/logging/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/time/Time.h"
#include "engine/render/queue/RenderQueue.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so the list does not depend on the initialization
// order of other files.
std::vector<SkeletonAnimation*>& Enabled() {
    static std::vector<SkeletonAnimation*> list;
    return list;
}
void Remove(SkeletonAnimation* s) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

// After the update hooks, where gameplay picks clips, and before rendering.
[[maybe_unused]] const int registered =
    Runtime::AddSystem(Phase::Update, 800, [] { SkeletonAnimation::UpdateAll(); });

// Returned by reference for tracks that do not exist, so it has to outlive the call.
const std::string kNone;

// Maps a running time into the clip. With length 1.2, time 3 gives 0.6 when looping and holds at
// 1.2 otherwise. The length check also keeps fmod from dividing by zero.
float TrackPosition(float time, float length, bool loop) {
    if (length <= 0) return 0;
    if (!loop) return std::min(time, length);
    return std::fmod(time, length);
}

// Corners of a sprite's rect in bone space around the pivot: bl, br, tr, tl.
void Corners(const SkeletonShape& shape, Vector2 (&out)[4]) {
    // The pivot is a fraction of the rect. A 32 by 64 pixel sprite at 32 pixels per unit is 1 by 2
    // units; with pivot (0.5, 0) and no offset it spans x from -0.5 to 0.5 and y from 0 to 2.
    const Sprite& s = *shape.sprite;
    Rect r = s.rect();
    float ppu = s.pixelsPerUnit() > 0 ? s.pixelsPerUnit() : 100;
    float w = r.width / ppu, h = r.height / ppu;
    float x0 = shape.offset.x - s.pivot().x * w, y0 = shape.offset.y - s.pivot().y * h;
    out[0] = {x0, y0};
    out[1] = {x0 + w, y0};
    out[2] = {x0 + w, y0 + h};
    out[3] = {x0, y0 + h};
}
}  // namespace

// Drops the raw pointer from the list so UpdateAll cannot reach a destroyed component; harmless if
// OnDisable already did.
SkeletonAnimation::~SkeletonAnimation() {
    Remove(this);
}

void SkeletonAnimation::skeleton(Skeleton* value) {
    skeleton_ = value;
    // Tracks point at clips inside the old skeleton, so they must go before the new one is posed.
    tracks_.clear();
    ApplyPose();
}

void SkeletonAnimation::Awake() {
    // Poses first because SetAnimation leaves the pose alone when the clip is unknown; the setup
    // pose then shows.
    ApplyPose();
    if (!animationName_.empty()) SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::OnEnable() {
    Renderer::OnEnable();
    Enabled().push_back(this);
}

void SkeletonAnimation::OnDisable() {
    Renderer::OnDisable();
    Remove(this);
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view clipName, bool loop) {
    Skeleton* sk = skeleton_.get();
    const SkeletonClip* clip = sk ? sk->FindClip(clipName) : nullptr;
    if (!clip || track < 0) {
        // Shared by all instances, so each skeleton and clip pair warns once, even if many objects
        // ask for it every frame.
        static std::set<std::string> reported;
        std::string what = (sk ? sk->name() : std::string("(no skeleton)")) + "/" + std::string(clipName);
        if (reported.insert(what).second)
            Debug::LogWarning("SkeletonAnimation on '" + name() + "': no clip '" + std::string(clipName) +
                              "' in " +
                              (sk ? "skeleton '" + sk->name() + "'" : std::string("an unset skeleton")) +
                              (track < 0 ? " (or a negative track)" : "") + "; the pose stays");
        return false;
    }
    // Resizing may move the tracks, so the reference is taken afterwards. Setting track 2 first
    // creates empty tracks 0 and 1, which posing skips.
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    Track& t = tracks_[static_cast<size_t>(track)];
    t.clip = clip;
    t.name = clip->name;
    // Setting a clip that is already playing restarts it.
    t.time = 0;
    t.loop = loop;
    ApplyPose();
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    // The slot is emptied, not erased, so higher tracks keep their numbers.
    tracks_[static_cast<size_t>(track)] = Track{};
    ApplyPose();
}

const std::string& SkeletonAnimation::currentClipName(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return kNone;
    return tracks_[static_cast<size_t>(track)].name;
}

float SkeletonAnimation::trackTime(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return 0;
    const Track& t = tracks_[static_cast<size_t>(track)];
    // Gives the position within the clip, wrapped or held, rather than the raw running time.
    return t.clip ? TrackPosition(t.time, t.clip->length, t.loop) : 0;
}

void SkeletonAnimation::Advance(float dt) {
    float step = dt * timeScale_;
    if (step != 0) {
        for (Track& t : tracks_)
            if (t.clip) {
                t.time += step;
                // With a negative time scale a track stops at the clip's start; looping clips do
                // not wrap backwards.
                if (t.time < 0) t.time = 0;
                // Keep looping time small so float precision holds over long runs.
                if (t.loop && t.clip->length > 0 && t.time > t.clip->length)
                    t.time = std::fmod(t.time, t.clip->length);
            }
    }
    // Only a moving clock changes the pose (a new skeleton or clip poses at once).
    if (step != 0 || posedFor_ != skeleton_.get()) ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    const Skeleton* sk = skeleton_.get();
    // Recorded even for a null skeleton, so Advance does not pose again every frame while none is
    // set.
    posedFor_ = sk;
    if (!sk) {
        pose_.clear();
        return;
    }
    const auto& bones = sk->bones();
    pose_.resize(bones.size());
    // Starting from the setup pose each time means nothing accumulates, and channels without keys
    // return to their setup values.
    for (size_t i = 0; i < bones.size(); ++i) pose_[i] = bones[i].setup;
    // Later tracks overwrite earlier ones per channel, without blending. If track 0 keys rotation
    // and position and track 1 only rotation, the bone takes its rotation from track 1 and its
    // position from track 0.
    for (const Track& t : tracks_) {
        if (!t.clip) continue;
        float at = TrackPosition(t.time, t.clip->length, t.loop);
        for (const BoneTimeline& tl : t.clip->timelines) {
            BonePose& p = pose_[static_cast<size_t>(tl.bone)];
            if (!tl.rotation.empty()) p.rotation = tl.rotation.Sample(at);
            if (!tl.position.empty()) p.position = tl.position.Sample(at);
            if (!tl.scale.empty()) p.scale = tl.scale.Sample(at);
        }
    }
}

void SkeletonAnimation::ComputeWorld() const {
    const Skeleton* sk = skeleton_.get();
    size_t n = sk ? std::min(sk->bones().size(), pose_.size()) : 0;
    world_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const BonePose& p = pose_[i];
        float r = p.rotation * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        // Scale applies first, then rotation, then translation. The first pair is the image of the
        // x axis, the second that of the y axis.
        Affine local{cs * p.scale.x, sn * p.scale.x, -sn * p.scale.y,
                     cs * p.scale.y, p.position.x,   p.position.y};
        int parent = sk->bones()[i].parent;
        if (parent < 0) {
            world_[i] = local;
            continue;
        }
        // Already computed in this pass, because parents come before their children in the bone
        // list.
        const Affine& m = world_[static_cast<size_t>(parent)];
        // Parent times local. With a parent at (1, 0) turned 90 degrees and a child at (0.5, 0),
        // the child ends up at (1, 0.5).
        world_[i] = {m.a * local.a + m.c * local.b,          m.b * local.a + m.d * local.b,
                     m.a * local.c + m.c * local.d,          m.b * local.c + m.d * local.d,
                     m.a * local.tx + m.c * local.ty + m.tx, m.b * local.tx + m.d * local.ty + m.ty};
    }
}

Vector2 SkeletonAnimation::ToWorld(Vector2 p) const {
    // Flipping before the transform mirrors the whole figure about the object's own origin, along
    // its local axes.
    if (flipX_) p.x = -p.x;
    if (flipY_) p.y = -p.y;
    Vector3 w = transform()->TransformPoint({p.x, p.y, 0});
    return {w.x, w.y};
}

// The pose is relative to the parent bone. An unknown bone gives the default pose: no offset, no
// rotation, scale 1.
BonePose SkeletonAnimation::bonePose(std::string_view boneName) const {
    const Skeleton* sk = skeleton_.get();
    int i = sk ? sk->FindBone(boneName) : -1;
    return i >= 0 && static_cast<size_t>(i) < pose_.size() ? pose_[static_cast<size_t>(i)] : BonePose{};
}

Vector3 SkeletonAnimation::boneWorldPosition(std::string_view boneName) const {
    const Skeleton* sk = skeleton_.get();
    int i = sk ? sk->FindBone(boneName) : -1;
    ComputeWorld();
    if (i < 0 || static_cast<size_t>(i) >= world_.size()) return transform()->position();
    const Affine& m = world_[static_cast<size_t>(i)];
    Vector2 w = ToWorld({m.tx, m.ty});
    // ToWorld drops depth, so z comes from the object.
    return {w.x, w.y, transform()->position().z};
}

Bounds SkeletonAnimation::bounds() const {
    const Skeleton* sk = skeleton_.get();
    Bounds b(transform()->position(), Vector3::zero());
    if (!sk) return b;
    ComputeWorld();
    bool first = true;
    for (auto [bone, shape] : sk->drawOrder()) {
        if (static_cast<size_t>(bone) >= world_.size()) continue;
        Vector2 c[4];
        Corners(sk->bones()[static_cast<size_t>(bone)].shapes[static_cast<size_t>(shape)], c);
        for (Vector2 p : c) {
            Vector2 w = ToWorld(world_[static_cast<size_t>(bone)].Apply(p));
            // The first corner replaces the starting box; otherwise the object's position would
            // always be included. Without shapes, the zero-size box at that position is returned.
            if (first)
                b = Bounds({w.x, w.y, 0}, Vector3::zero());
            else
                b.Encapsulate(Vector3{w.x, w.y, 0});
            first = false;
        }
    }
    return b;
}

void SkeletonAnimation::Submit(RenderQueue& queue) {
    const Skeleton* sk = skeleton_.get();
    if (!sk || color_.a <= 0) return;
    ComputeWorld();
    // All shapes share one key, so their order among themselves is expressed only by the order of
    // submission below.
    const DrawKey key = DrawKey::World(sortingOrder(), sortingLayerID());
    for (auto [bone, shape] : sk->drawOrder()) {
        // Skips bones that have no matrix, which happens when pose_ holds fewer bones than the
        // skeleton.
        if (static_cast<size_t>(bone) >= world_.size()) continue;
        const SkeletonShape& s = sk->bones()[static_cast<size_t>(bone)].shapes[static_cast<size_t>(shape)];
        Vector2 c[4];
        Corners(s, c);
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = ToWorld(world_[static_cast<size_t>(bone)].Apply(c[i]));
        queue.SubmitQuad(key, s.sprite->texture().get(), corners, s.sprite->uvRect(), color_);
    }
}

void SkeletonAnimation::UpdateAll() {
    auto& list = Enabled();
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < list.size(); ++i) list[i]->Advance(dt);
}

}  // namespace Engine

ENGINE_REGISTER_TYPE(Engine::SkeletonAnimation, "Engine.SkeletonAnimation")
