#pragma once
// A headless engine on a fresh data folder for the enciphered preference records, with a
// Restart() that makes the next use read the store's file again, as a later run would. A test
// names the records it uses by overriding UnloadRecords (run at set-up, restart and tear-down).
#include <optional>
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"

namespace TestSupport {

class PrefStoreFixture : public EngineFixture {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        dir.emplace();
        UnloadRecords();
    }
    void TearDown() override {
        UnloadRecords();
        dir.reset();
        EngineFixture::TearDown();
    }
    virtual void UnloadRecords() {}
    // A later run: the store is read again from its file and the records loaded afresh.
    void Restart() {
        TempDataDir elsewhere;
        Engine::PlayerPrefs::HasKey("");
        Engine::Storage::SetDataDir(dir->path);
        UnloadRecords();
    }

    std::optional<TempDataDir> dir;
};

}  // namespace TestSupport
