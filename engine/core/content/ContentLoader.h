#pragma once
// Builds object trees from content files. A node:
//   { "name": "Hive", "active": true, "layer": "Hazard", "tag": "",
//     "transform": { "kind": "rect", "position": [0, 1], "rotation": 30, "scale": [1, 1, 1], ... },
//     "components": [ { "type": "Game.Hive", "_spawnRate": 1.5, "_beeTemplate": {"template": "bee"} } ],
//     "children": [ ... ] }
// A node may instead start from a template, { "template": "dog", ... }, taking the template's
// tree and then the node's own values; "overrides": [ { "path": "Body", "type": "T", fields } ]
// sets fields on components inside it. References: {"ref": "Child/Path"} inside the same file,
// {"template": "path"} for a template, {"asset": "path"} for an engine asset.
// Unknown component types and fields are reported with the file and skipped, and so is a number
// its field cannot hold (not finite, out of range). A file is read as every outside file is (see
// OutsideFile: a regular file of at most kMaxFileBytes), and one nested deeper than kMaxDepth,
// holding a text or key longer than kMaxTextBytes or more than kMaxValues values is refused
// whole. Messages carry outside text escaped and cut to an excerpt, never a whole value.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <nlohmann/json.hpp>

namespace Engine {

class SceneObject;
class LoadContext;

class ContentLoader {
public:
    static constexpr int kMaxDepth = 256;
    // Far beyond what the game ships (its largest file is under 20 KiB, its longest text 65 bytes).
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxTextBytes = 4096;
    static constexpr std::size_t kMaxValues = 500'000;

    // Reads and parses a JSON file; none (with one error line naming the file) when it is
    // missing, cannot be read, is not valid JSON or is past the limits above.
    static std::optional<nlohmann::json> ReadJsonFile(const std::string& path);
    // The same for text already read; `file` names it in the error line.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file);
    // One root object, detached.
    static std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& json, const std::string& file);
    // {"name": ..., "objects": [...]}: the roots, detached.
    static std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& json, const std::string& file);

private:
    static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, LoadContext& ctx);
};

}  // namespace Engine
