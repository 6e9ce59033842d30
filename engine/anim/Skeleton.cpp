/*
 * Turns a JSON description into a skeleton and registers the loader Resources uses for it.
 * LoadSkeleton finds and reads the file, and FromJson fills in the bones first, because the clips'
 * timelines and the draw order refer to them by index. Each bone looks up its parent among the
 * bones already kept, so the order in the file matters. When there is nothing to read, loading
 * answers an empty skeleton rather than null.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <filesystem>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/JsonValues.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/render/assets/SpriteShapes.h"

namespace Engine {

namespace {
// An absent key counts as success and leaves `out` alone, so the caller's default stands. False
// means the key is there but does not hold two numbers that fit a float; `out` is untouched then
// too.
bool ReadVector(const nlohmann::json& node, const char* key, Vector2& out) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!it->is_array() || it->size() != 2 || !NumberFits<float>((*it)[0]) || !NumberFits<float>((*it)[1]))
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool ReadNumber(const nlohmann::json& node, const char* key, float& out) {
    auto it = node.find(key);
    if (it == node.end()) return true;
    if (!NumberFits<float>(*it)) return false;
    out = it->get<float>();
    return true;
}

std::string NameOf(const nlohmann::json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One shape of a bone; false (with the reason) when it cannot be drawn.
bool ReadShape(const nlohmann::json& j, const std::string& where, SkeletonShape& shape, std::string& error) {
    if (!j.is_object()) {
        error = "a shape must be an object";
        return false;
    }
    if (!ReadVector(j, "position", shape.offset)) {
        error = "\"position\" must be [x, y]";
        return false;
    }
    // The order is drawn as an int; floats from -2^31 up to, not including, 2^31 convert.
    constexpr float kOrderLimit = 2147483648.0f;
    float order = 0;
    if (!ReadNumber(j, "order", order) || order < -kOrderLimit || order >= kOrderLimit) {
        error = "\"order\" must be a number from -2147483648 to 2147483647";
        return false;
    }
    // The range check has to stay ahead of this cast, because converting a float outside int's
    // range is undefined. Fractions are cut toward zero: 2.7 becomes 2.
    shape.order = static_cast<int>(order);
    // A string "sprite" wins over "picture", and a failed load does not fall back to the picture.
    // `error` stays empty in that case, which makes FromJson skip the shape without a second
    // report.
    if (auto s = j.find("sprite"); s != j.end() && s->is_string()) {
        shape.sprite = Resources::Load<Sprite>(s->get<std::string>());  // reports a missing sprite itself
        return shape.sprite != nullptr;
    }
    if (auto p = j.find("picture"); p != j.end()) {
        auto picture = PaintSpriteShapes(*p, error);
        if (!picture) return false;
        const auto& tex = picture->texture;
        // The sprite covers the whole painted texture. The shape owns it through `owned`, and
        // `sprite` only points at it; that pointer survives moving the shape into the bone's list,
        // because moving a unique_ptr does not relocate its object.
        shape.owned = Sprite::Create(
            tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
            picture->pivot, picture->pixelsPerUnit);
        shape.owned->name(where);
        shape.sprite = shape.owned.get();
        return true;
    }
    error = "a shape needs \"sprite\" (a sprite path) or \"picture\" (a shape description)";
    return false;
}
}  // namespace

std::unique_ptr<Skeleton> Skeleton::FromJson(const nlohmann::json& json, const std::string& file) {
    auto sk = std::make_unique<Skeleton>();
    auto report = [&](const std::string& m) { Debug::LogError(file + ": " + LogText::Excerpt(m, 400)); };
    if (!json.is_object()) {
        report("a skeleton must be an object");
        return sk;
    }
    if (auto bones = json.find("bones"); bones != json.end() && bones->is_array()) {
        for (auto& b : *bones) {
            SkeletonBone bone;
            bone.name = NameOf(b);
            if (bone.name.empty() || sk->FindBone(bone.name) >= 0) {
                report("bone without a unique \"name\" skipped: " + LogText::Excerpt(b.dump(), 80));
                continue;
            }
            if (auto p = b.find("parent"); p != b.end()) {
                // The bone itself is not in the list yet, so it cannot be its own parent, and a
                // kept parent has a lower index than its child. Skipping a bone therefore also
                // skips the bones that name it as parent. A "parent" that is not a string, null
                // included, is refused.
                bone.parent = p->is_string() ? sk->FindBone(p->get<std::string>()) : -1;
                if (bone.parent < 0) {
                    report("bone '" + bone.name + "': parent " + p->dump() +
                           " is not an earlier bone; skipped");
                    continue;
                }
            }
            // The chain stops at the first bad value: with a bad rotation, the position already
            // read stays and scale is not read, so it remains (1, 1). The bone itself is kept.
            if (!ReadVector(b, "position", bone.setup.position) ||
                !ReadNumber(b, "rotation", bone.setup.rotation) || !ReadVector(b, "scale", bone.setup.scale))
                report("bone '" + bone.name + "': bad position, rotation or scale; using defaults");
            if (auto shapes = b.find("shapes"); shapes != b.end() && shapes->is_array())
                for (size_t i = 0; i < shapes->size(); ++i) {
                    SkeletonShape shape;
                    std::string error;
                    if (ReadShape((*shapes)[i], file + "#" + bone.name, shape, error))
                        bone.shapes.push_back(std::move(shape));
                    else if (!error.empty())
                        report("bone '" + bone.name + "' shape " + std::to_string(i) + ": " + error);
                }
            sk->bones_.push_back(std::move(bone));
        }
    } else {
        report("no \"bones\" list");
    }
    if (auto clips = json.find("clips"); clips != json.end() && clips->is_array()) {
        for (auto& c : *clips) {
            SkeletonClip clip;
            clip.name = NameOf(c);
            auto len = c.find("length");
            if (clip.name.empty() || len == c.end() || !NumberFits<float>(*len) || len->get<float>() <= 0) {
                report("clip without \"name\" or a positive \"length\" skipped: " +
                       LogText::Excerpt(c.dump(), 80));
                continue;
            }
            clip.length = len->get<float>();
            if (auto bones = c.find("bones"); bones != c.end() && bones->is_object())
                for (auto it = bones->begin(); it != bones->end(); ++it) {
                    BoneTimeline tl;
                    tl.bone = sk->FindBone(it.key());
                    if (tl.bone < 0) {
                        report("clip '" + clip.name + "': no bone '" + it.key() + "'");
                        continue;
                    }
                    std::string error;
                    const auto& keys = it.value();
                    bool ok = true;
                    // Unlike &&, the &= below does not short-circuit, so a malformed list does not
                    // keep the later ones from being read. The timeline is kept with its good
                    // keys, and an absent list stays empty.
                    if (auto r = keys.find("rotation"); r != keys.end())
                        ok &= KeyframesJson::Read(*r, tl.rotation, error);
                    if (auto p = keys.find("position"); p != keys.end())
                        ok &= KeyframesJson::Read(*p, tl.position, error);
                    if (auto s = keys.find("scale"); s != keys.end())
                        ok &= KeyframesJson::Read(*s, tl.scale, error);
                    if (!ok) report("clip '" + clip.name + "' bone '" + it.key() + "': " + error);
                    clip.timelines.push_back(std::move(tl));
                }
            sk->clips_.push_back(std::move(clip));
        }
    }
    // Pairs start in file order, and the stable sort keeps that for equal orders. If bone 1 has
    // shapes of order 0 and 2 and bone 2 has one of order 1, then (1,0), (1,1), (2,0) becomes
    // (1,0), (2,0), (1,1).
    for (int b = 0; b < static_cast<int>(sk->bones_.size()); ++b)
        for (int s = 0; s < static_cast<int>(sk->bones_[static_cast<size_t>(b)].shapes.size()); ++s)
            sk->drawOrder_.push_back({b, s});
    std::stable_sort(sk->drawOrder_.begin(), sk->drawOrder_.end(), [&](auto& x, auto& y) {
        return sk->bones_[static_cast<size_t>(x.first)].shapes[static_cast<size_t>(x.second)].order <
               sk->bones_[static_cast<size_t>(y.first)].shapes[static_cast<size_t>(y.second)].order;
    });
    return sk;
}

int Skeleton::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Null for an unknown name, the first clip for a repeated one. The pointer leads into clips_, so
// whoever keeps it must let go before the skeleton is destroyed.
const SkeletonClip* Skeleton::FindClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {
// content/<path>.json, read as every content file is (a FIFO or device in its place is refused by
// ReadJsonFile, naming it); Resources caches the answer, so a problem is reported once.
std::unique_ptr<Skeleton> LoadSkeleton(const std::string& path) {
    std::string file = Resources::ContentPath(path + ".json");
    std::error_code ec;
    // With an error code, exists() answers false instead of throwing, so a failed lookup is
    // reported as a missing file. Two dots in a row are refused anywhere in the path, even in a
    // name like "a..b".
    if (path.find("..") != std::string::npos || !std::filesystem::exists(file, ec)) {
        Debug::LogError("Skeleton '" + path + "': no description at " + file + "; it draws nothing");
        return std::make_unique<Skeleton>();
    }
    auto json = ContentLoader::ReadJsonFile(file);
    if (!json) return std::make_unique<Skeleton>();
    return Skeleton::FromJson(*json, file);
}

[[maybe_unused]] const bool registered = [] {
    Resources::RegisterLoader<Skeleton>(&LoadSkeleton);
    return true;
}();
}  // namespace

}  // namespace Engine
