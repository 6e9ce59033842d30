#pragma once
// The data folder of the web build, kept in the browser's own storage: emscripten's IndexedDB
// file system is mounted on the folder, what an earlier visit left is loaded into it, and after
// each completed write or delete (Storage's change hook) the folder is copied back to IndexedDB.
// Copies do not overlap: changes made while one runs are taken by one more copy when it ends.
//
// A storage that refuses (private browsing, a full quota, IndexedDB switched off) gets one line
// on standard error, the first time; the folder then lives in memory and the game plays on, its
// progress lasting until the page closes.
//
// The page reads Module.pawloStorage: `loaded` once the first load ended, `copies` the copies
// finished, `busy` while one runs or is due, `refused` after a refusal. Main thread.
#include <functional>
#include <string>

namespace Engine::BrowserStorage {

// Mounts and loads `folder` (made when missing), then calls `ready` from a browser callback,
// whether the storage answered or refused.
void Mount(const std::string& folder, std::function<void()> ready);

}  // namespace Engine::BrowserStorage
