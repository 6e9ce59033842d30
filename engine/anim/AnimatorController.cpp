/*
 * Builds the clips and states an Animator plays from JSON and registers the loader Resources uses
 * for them. LoadController finds and reads the file, then FromJson reads the clips before the
 * states, because a state stores its clip as an index into the clips already kept. A clip or state
 * that cannot be used is logged and left out, and loading still answers a controller, possibly an
 * empty one, rather than null.
 */
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include "engine/anim/AnimatedProperties.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/JsonValues.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"

namespace Engine {

namespace {
// Answers "" for an absent key, a value that is not a string and a node that is not an object, so
// callers only test for empty.
std::string Text(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first clip wins when names repeat. Clips without a name are never stored, so looking up ""
// gives -1 as well.
int FindClip(const std::vector<AnimationClip>& clips, std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name() == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

std::unique_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                 const std::string& file) {
    auto ac = std::make_unique<AnimatorController>();
    auto report = [&](const std::string& m) { Debug::LogError(file + ": " + LogText::Excerpt(m, 400)); };
    if (!json.is_object()) {
        report("an animator controller must be an object");
        return ac;
    }
    if (auto clips = json.find("clips"); clips != json.end() && clips->is_array()) {
        for (auto& c : *clips) {
            std::string name = Text(c, "name");
            auto len = c.find("length");
            if (name.empty() || len == c.end() || !NumberFits<float>(*len) || len->get<float>() <= 0) {
                report("clip without \"name\" or a positive \"length\" skipped: " +
                       LogText::Excerpt(c.dump(), 80));
                continue;
            }
            std::vector<PropertyCurve> curves;
            if (auto cs = c.find("curves"); cs != c.end() && cs->is_array())
                for (auto& cj : *cs) {
                    PropertyCurve curve;
                    curve.path = Text(cj, "path");
                    curve.property = Text(cj, "property");
                    std::string error;
                    auto keys = cj.find("keys");
                    if (curve.property.empty() || keys == cj.end()) {
                        report("clip '" + name + "': a curve needs \"property\" and \"keys\"");
                        continue;
                    }
                    // Neither of these reports drops the curve: it is kept with the keys that
                    // could be read, and with its property name even if no setter is registered
                    // under it.
                    if (!KeyframesJson::Read(*keys, curve.keys, error))
                        report("clip '" + name + "': " + error);
                    if (!AnimatedProperties::Known(curve.property))
                        report("clip '" + name + "': no property named '" + curve.property + "'");
                    curves.push_back(std::move(curve));
                }
            ac->clips_.emplace_back(std::move(name), len->get<float>(), std::move(curves));
        }
    }
    if (auto states = json.find("states"); states != json.end() && states->is_array()) {
        for (auto& s : *states) {
            // The index counts kept clips, not entries in the file: if the first of three clips
            // was skipped, the third has index 1. A missing or unknown clip name gives -1, which
            // the check below drops.
            AnimatorState state{Text(s, "name"), FindClip(ac->clips_, Text(s, "clip")), false};
            if (auto l = s.find("loop"); l != s.end() && l->is_boolean()) state.loop = l->get<bool>();
            if (state.name.empty() || state.clip < 0) {
                report("state without \"name\" or a known \"clip\" skipped: " +
                       LogText::Excerpt(s.dump(), 80));
                continue;
            }
            ac->states_.push_back(std::move(state));
        }
    } else {
        // Reached when "states" is absent or not an array. An empty array does count as a list and
        // leaves the controller without states.
        for (size_t i = 0; i < ac->clips_.size(); ++i)
            ac->states_.push_back({ac->clips_[i].name(), static_cast<int>(i), false});
    }
    return ac;
}

// The pointer leads into states_, so it lasts no longer than this controller. A repeated name
// finds the first state.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
// content/<path>.json, read as every content file is (a FIFO or device in its place is refused by
// ReadJsonFile, naming it); Resources caches the answer, so a problem is reported once.
std::unique_ptr<AnimatorController> LoadController(const std::string& path) {
    std::string file = Resources::ContentPath(path + ".json");
    std::error_code ec;
    if (path.find("..") != std::string::npos || !std::filesystem::exists(file, ec)) {
        Debug::LogError("AnimatorController '" + path + "': no description at " + file);
        return std::make_unique<AnimatorController>();
    }
    auto json = ContentLoader::ReadJsonFile(file);
    if (!json) return std::make_unique<AnimatorController>();
    return AnimatorController::FromJson(*json, file);
}

[[maybe_unused]] const bool registered = [] {
    Resources::RegisterLoader<AnimatorController>(&LoadController);
    return true;
}();
}  // namespace

}  // namespace Engine
