/*
 * Guards save files whose contents could not be loaded and handles their deletion. Load reports
 * unreadable files to Keep and undecodable ones to SetAside, while Save calls RefuseIfKept before
 * it writes. They share one set of paths held in memory, so a refusal lasts until the file is
 * deleted or the process ends.
 */
#include "framework/core/data/KilnDataHelper.h"

#include <set>
#include <system_error>
#include "engine/core/logging/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace KilnFramework::Runtime {

namespace fs = std::filesystem;

namespace {
// Files that exist but could not be read when their block loaded: never written over.
std::set<fs::path>& Kept() {
    // Paths compare by spelling, not by the file they reach, so callers must build them the same
    // way, from DataFolder().
    static std::set<fs::path> kept;
    return kept;
}
}  // namespace

void KilnDataHelper::Keep(const fs::path& path, const std::string& why) {
    Kept().insert(path);
    Engine::Debug::LogError("KilnDataHelper: " + why + "; playing on with defaults, and the file is left as it is");
}

void KilnDataHelper::SetAside(const fs::path& path) {
    try {
        // After a successful move the path is not kept, so the next save can create a new file
        // there.
        fs::path aside = Engine::Storage::SetAside(path);
        Engine::Debug::LogWarning("KilnDataHelper: " + path.string() + " is damaged; playing on with defaults, and it is kept as " +
                                  aside.string());
    } catch (const std::system_error& e) {
        // The damaged file is still in place, so it is protected from saves like an unreadable
        // one.
        Keep(path, path.string() + " is damaged and " + e.what());
    }
}

void KilnDataHelper::RefuseIfKept(const fs::path& path) {
    if (!Kept().count(path)) return;
    // The throw below stops Save before it reaches Storage, so the refusal has to be counted here.
    Engine::Storage::NoteFailedWrite();
    throw std::system_error(std::make_error_code(std::errc::operation_not_permitted),
                            "not saved over " + path.string() + ", which could not be read");
}

void KilnDataHelper::Release(const fs::path& path) { Kept().erase(path); }

void KilnDataHelper::Delete(const std::string& filePath) {
    fs::path path = DataFolder() / filePath;
    Engine::Storage::Delete(path);
    // Comes after the deletion, so an exception from it would leave the path protected.
    Release(path);
}

void KilnDataHelper::DeleteAll() {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    std::error_code ec;
    fs::path folder = DataFolder();
    // With the error code, a missing folder ends the call quietly; the preferences are cleared by
    // then.
    if (!fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_directory(ec)) continue;
        Engine::Storage::Delete(entry.path());
        // The iterator yields the folder joined with the file name, the same spelling Load and
        // Save use for a file directly in it.
        Release(entry.path());
    }
}

}  // namespace KilnFramework::Runtime
