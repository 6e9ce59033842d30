#pragma once
// A headless engine with a fresh data folder and no data block loaded yet.
#include <filesystem>
#include <nlohmann/json.hpp>
#include "engine/core/runtime/Runtime.h"
#include "engine/storage/BinarySerializer.h"
#include "framework/core/data/KilnDataHelper.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"

namespace TestSupport {

template <class... Blocks>
class PersistenceFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        (Blocks::Delete(), ...);
    }
    std::filesystem::path SaveFile(const std::string& name) const {
        return KilnFramework::Runtime::KilnDataHelper::DataFolder() / name;
    }
    void WriteDocument(const std::string& name, const nlohmann::json& doc) const {
        Engine::Storage::WriteAllBytes(SaveFile(name), nlohmann::json::to_cbor(doc));
    }
    // The stored document, or null when the file is missing or not CBOR.
    nlohmann::json SavedDocument(const std::string& name) const {
        auto bytes = Engine::Storage::ReadAllBytes(SaveFile(name));
        return bytes ? nlohmann::json::from_cbor(*bytes, true, false) : nlohmann::json();
    }
    static void Pause() { Engine::Runtime::NotifyPause(true); }
    static void Resume() { Engine::Runtime::NotifyPause(false); }

    TempDataDir dir;
};

}  // namespace TestSupport
