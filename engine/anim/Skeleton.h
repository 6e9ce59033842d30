#pragma once
// A skeleton: bones in a hierarchy, each drawing shapes, and named clips that key the bones.
// Loaded as an asset from content/<path>.json, e.g. Resources::Load<Skeleton>("anim/pawlo") or
// {"asset": "anim/pawlo"}:
//   { "bones": [
//       { "name": "root" },
//       { "name": "body", "parent": "root", "position": [0, 0.4], "rotation": 0, "scale": [1, 1],
//         "shapes": [ { "sprite": "sprites/dog_body", "order": 0 },
//                     { "picture": { <a sprite shape description, see SpriteShapes.h> },
//                       "position": [0.2, 0], "order": 2 } ] } ],
//     "clips": [
//       { "name": "idle", "length": 1.2,
//         "bones": { "body": { "rotation": [keys], "position": [keys], "scale": [keys] } } } ] }
// Positions are in world units relative to the parent bone, rotations in degrees
// (counter-clockwise), keys as in Keyframes.h. Parents come before their children. Shapes draw
// in ascending "order" (ties: file order). Errors are reported once with the file; a bad bone
// or clip is skipped, a missing file gives an empty skeleton that draws nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/Keyframes.h"
#include "engine/core/content/Asset.h"
#include "engine/core/math/Vector.h"
#include "engine/render/assets/Sprite.h"

namespace Engine {

struct BonePose {
    Vector2 position{};
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
};

struct SkeletonShape {
    Sprite* sprite = nullptr;  // an asset, or owned below for inline pictures
    std::unique_ptr<Sprite> owned;
    Vector2 offset{};
    int order = 0;
};

struct SkeletonBone {
    std::string name;
    int parent = -1;
    BonePose setup;
    std::vector<SkeletonShape> shapes;
};

struct BoneTimeline {
    int bone = -1;
    Keyframes<float> rotation;
    Keyframes<Vector2> position;
    Keyframes<Vector2> scale;
};

struct SkeletonClip {
    std::string name;
    float length = 0;
    std::vector<BoneTimeline> timelines;
};

class Skeleton final : public Asset {
public:
    // Builds from a description; errors go to the log with `file`.
    static std::unique_ptr<Skeleton> FromJson(const nlohmann::json& json, const std::string& file);

    const std::vector<SkeletonBone>& bones() const { return bones_; }
    const std::vector<SkeletonClip>& clips() const { return clips_; }
    int FindBone(std::string_view name) const;
    const SkeletonClip* FindClip(std::string_view name) const;
    // (bone, shape) pairs in drawing order.
    const std::vector<std::pair<int, int>>& drawOrder() const { return drawOrder_; }

private:
    std::vector<SkeletonBone> bones_;
    std::vector<SkeletonClip> clips_;
    std::vector<std::pair<int, int>> drawOrder_;
};

}  // namespace Engine
