/*
 * Deletes one save file by name, or all of them together with the application's preferences.
 */
#include "framework/core/KilnDataHelper.h"

#include "engine/storage/PlayerPrefs.h"

namespace KilnFramework::Runtime {

namespace fs = std::filesystem;

void KilnDataHelper::Delete(const std::string& filePath) {
    Engine::Storage::Delete(DataFolder() / filePath);
}

void KilnDataHelper::DeleteAll() {
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
    std::error_code ec;
    fs::path folder = DataFolder();
    // With no folder there are no files to delete; the preferences are cleared by then.
    if (!fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (!entry.is_directory(ec)) Engine::Storage::Delete(entry.path());
}

}  // namespace KilnFramework::Runtime
