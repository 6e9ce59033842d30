/*
 * Keeps one mutex-guarded folder override and builds service file paths from it, asking the
 * storage layer when the override is empty.
 */
#include "engine/services/ServiceDataFolder.h"

#include <mutex>
#include "engine/storage/Storage.h"

namespace Engine::Services::ServiceDataFolder {

namespace {
struct State {
    std::mutex mutex;
    std::string folder;  // empty: the persistent data folder
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Set(std::string folder) {
    std::lock_guard lock(S().mutex);
    S().folder = std::move(folder);
}

// Returns a copy made under the lock, so a later Set does not alter a path already handed out.
std::string Get() {
    std::lock_guard lock(S().mutex);
    return S().folder.empty() ? Storage::dataDir().string() : S().folder;
}

std::string PathOf(std::string_view fileName) {
    return Get() + "/" + std::string(fileName);
}

}  // namespace Engine::Services::ServiceDataFolder
