/*
 * Joins Storage's change hook to IDBFS syncs that answer later through callbacks. Mount sets the
 * data folder and starts the load; pawlo_storage_loaded then installs the hook and runs the ready
 * callback. From there CopyAfterChange and pawlo_storage_copied hand over through two flags, so
 * one sync runs at a time. The mount creates the page's state object that the copy functions use,
 * so it has to come first.
 */
#include "engine/storage/browser/BrowserStorage.h"

#include <emscripten.h>
#include "engine/storage/Storage.h"

namespace Engine::BrowserStorage {

namespace {
struct State {
    std::function<void()> ready;
    bool copying = false;
    bool changedSince = false;
};
State& S() {
    // Allocated and never deleted, so a browser callback that arrives late in shutdown still finds
    // it.
    static State& s = *new State;
    return s;
}
}  // namespace

}  // namespace Engine::BrowserStorage

extern "C" {
EMSCRIPTEN_KEEPALIVE void pawlo_storage_loaded();
EMSCRIPTEN_KEEPALIVE void pawlo_storage_copied();
}

// The JavaScript half: IDBFS calls back when IndexedDB answers; every failure, thrown or
// reported, ends in one refusal line.
EM_JS(void, pawlo_storage_mount, (const char* folder), {
    var state = Module['pawloStorage'] = Module['pawloStorage'] || {loaded: false, copies: 0, busy: false, refused: false};
    state.refuse = function(what, e) {
        if (!state.refused) {
            state.refused = true;
            err('pawlo: the browser refused to keep the progress of the game (' + what + ': ' +
                (e && e.message || e) + '); it lasts until the page closes');
        }
    };
    var dir = UTF8ToString(folder);
    var loaded = function() { state.loaded = true; _pawlo_storage_loaded(); };
    try {
        FS.mkdirTree(dir);
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        state.refuse('opening the storage', e);
        loaded();
        return;
    }
    try {
        FS.syncfs(true, function(e) {
            if (e) state.refuse('loading', e);
            loaded();
        });
    } catch (e) {
        state.refuse('loading', e);
        loaded();
    }
});

EM_JS(void, pawlo_storage_copy, (), {
    var state = Module['pawloStorage'];
    state.busy = true;
    var done = function(e) {
        if (e) state.refuse('saving', e);
        // A failed copy counts and reports back too; otherwise `copying` would stay true and no
        // later change would be copied.
        state.copies++;
        _pawlo_storage_copied();
    };
    try {
        FS.syncfs(false, done);
    } catch (e) {
        done(e);
    }
});

EM_JS(void, pawlo_storage_idle, (), { Module['pawloStorage'].busy = false; });

namespace Engine::BrowserStorage {

namespace {
void CopyAfterChange(const std::filesystem::path&) {
    State& s = S();
    if (s.copying) {
        // Three changes during one copy set this once and cost one more copy.
        s.changedSince = true;
        return;
    }
    s.copying = true;
    pawlo_storage_copy();
}
}  // namespace

void Mount(const std::string& folder, std::function<void()> ready) {
    S().ready = std::move(ready);
    Storage::SetDataDir(folder);
    pawlo_storage_mount(folder.c_str());
}

}  // namespace Engine::BrowserStorage

void pawlo_storage_loaded() {
    using namespace Engine::BrowserStorage;
    // Installed before `ready` runs, so that its own writes are copied.
    Engine::Storage::SetAfterChangeHook(CopyAfterChange);
    if (auto ready = std::move(S().ready)) ready();
}

void pawlo_storage_copied() {
    using namespace Engine::BrowserStorage;
    State& s = S();
    s.copying = false;
    if (s.changedSince) {
        // Cleared before the next copy starts, so a change made during that one is noted again.
        s.changedSince = false;
        s.copying = true;
        pawlo_storage_copy();
    } else {
        pawlo_storage_idle();
    }
}
