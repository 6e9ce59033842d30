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
// Unknown component types and fields are reported with the file and skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace Engine {

class SceneObject;
class LoadContext;

class ContentLoader {
public:
    // Reads and parses a JSON file; none (with one error line naming the file) when it is
    // missing or not valid JSON.
    static std::optional<nlohmann::json> ReadJsonFile(const std::string& path);
    // One root object, detached.
    static std::unique_ptr<SceneObject> BuildTemplate(const nlohmann::json& json, const std::string& file);
    // {"name": ..., "objects": [...]}: the roots, detached.
    static std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& json, const std::string& file);

private:
    static std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& node, LoadContext& ctx);
};

}  // namespace Engine
