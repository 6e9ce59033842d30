/*
 * Serves text, templates and assets from the content folder, with one State object shared by the
 * static methods. LoadTemplate and LoadAssetOfType look in their cache first, then build the
 * object, store it and hand out a raw pointer to it, while LoadText reads the file again at each
 * call. A loader has to be registered before its type is first requested, or the request falls to
 * the TypeRegistry branch.
 */
#include "engine/core/content/Resources.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/OutsideFile.h"
#include "engine/core/logging/Log.h"
#include "engine/core/logging/LogText.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace Engine {

namespace {
struct State {
    std::string contentDir = PAWLO_CONTENT_DIR;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates;
    std::set<std::string, std::less<>> loadingTemplates;  // guards against templates that contain themselves
    // Keyed by type as well as path, so one path asked for as two types gives two entries. A null
    // value marks a settings asset found unusable.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> assets;
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    std::set<std::string> reported;
};
State& S() {
    // Built on the first call, so even another file's static initializer may register a loader.
    static State s;
    return s;
}
// Messages name content files and what they hold: escaped, and cut to a bounded line.
void ReportOnce(const std::string& message) {
    // The set holds the whole message, so two long ones that differ only past the 400-byte cut are
    // both logged.
    if (S().reported.insert(message).second) Debug::LogError(LogText::Excerpt(message, 400));
}
}  // namespace

void Resources::SetContentDir(std::string dir) { S().contentDir = std::move(dir); }
const std::string& Resources::contentDir() { return S().contentDir; }
std::string Resources::ContentPath(std::string_view relative) { return S().contentDir + "/" + std::string(relative); }

std::optional<std::string> Resources::LoadText(std::string_view name) {
    // The .txt form wins: "intro" tries resources/intro.txt, then resources/intro. A failed read
    // is reported and the next candidate is still tried.
    for (std::string candidate : {ContentPath("resources/" + std::string(name) + ".txt"),
                                  ContentPath("resources/" + std::string(name))}) {
        auto read = OutsideFile::ReadText(candidate, ContentLoader::kMaxFileBytes);
        if (read) return std::move(read.data);
        if (read.failed()) ReportOnce(read.message);
    }
    return std::nullopt;
}

SceneObject* Resources::LoadTemplate(std::string_view path) {
    State& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
    std::string key(path);
    // A key is in this set only while its own build runs: if a holds b and b holds a, the inner
    // request for a gets null.
    if (s.loadingTemplates.count(key)) {
        ReportOnce("template '" + key + "' contains itself");
        return nullptr;
    }
    std::string file = ContentPath("templates/" + key + ".json");
    s.loadingTemplates.insert(key);
    std::unique_ptr<SceneObject> root;
    if (auto j = ContentLoader::ReadJsonFile(file)) root = ContentLoader::BuildTemplate(*j, file);
    s.loadingTemplates.erase(key);
    SceneObject* raw = root.get();
    s.templates[key] = std::move(root);  // a failure is remembered too, so it is reported once
    return raw;
}

void Resources::RegisterLoader(std::type_index type, Loader loader) { S().loaders[type] = std::move(loader); }

Object* Resources::LoadAssetOfType(std::type_index type, const std::string& path) {
    State& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.assets.find(key); it != s.assets.end()) return it->second.get();
    std::unique_ptr<Object> asset;
    // A registered loader takes precedence over the settings file. If it answers null nothing is
    // cached, so the next request calls it again.
    if (auto l = s.loaders.find(type); l != s.loaders.end()) {
        asset = l->second(path);
    } else if (const TypeInfo* info = TypeRegistry::Find(type); info && info->createAsset) {
        std::string file = ContentPath("resources/" + path + ".json");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            ReportOnce(file + ": settings asset not found");
            return nullptr;  // looked up again next time
        }
        // A damaged asset is remembered as such, as a template is: reading it again on every
        // lookup cost a line in the log and a parse each time.
        auto j = ContentLoader::ReadJsonFile(file);  // reports what fails
        if (j && !j->is_object()) ReportOnce(file + ": a settings asset must be a JSON object");
        if (!j || !j->is_object()) {
            s.assets[key] = nullptr;
            return nullptr;
        }
        // The type key is optional; when present it must be a string equal to the registered name.
        if (auto t = j->find("type"); t != j->end() && (!t->is_string() || t->get<std::string>() != info->name)) {
            ReportOnce(
                file + ": holds " +
                (t->is_string() ? "'" + t->get<std::string>() + "'" : "a \"type\" that is not a name") +
                ", expected " + info->name);
            s.assets[key] = nullptr;
            return nullptr;
        }
        SettingsAsset* a = info->createAsset();
        asset.reset(a);
        LoadContext ctx(file);
        ctx.where = info->name;
        // dynamic_cast to void* gives the start of the complete object, which need not be the
        // address of its SettingsAsset base.
        info->ReadFields(dynamic_cast<void*>(a), *j, ctx);
        ctx.RunDeferred();
    } else {
        ReportOnce("no loader for assets of type " + std::string(type.name()) + " ('" + path + "')");
        return nullptr;
    }
    if (!asset) return nullptr;
    asset->name(path);
    Object* raw = asset.get();
    s.assets[key] = std::move(asset);
    return raw;
}

// Pointers handed out earlier dangle after this. Loaders and the content folder stay, and a
// repeated problem is logged again.
void Resources::UnloadAll() {
    State& s = S();
    s.templates.clear();
    s.assets.clear();
    s.reported.clear();
}

}  // namespace Engine
