/*
 * Points the preference store and the service traces at one directory, so a test can supply input
 * files and read traces by plain name. Construction sets both folders and then resets the service
 * singletons; destruction waits for background work, resets again and only then deletes the
 * directory. The folders and services are shared by the whole process, so two of these objects
 * alive at once would interfere with each other.
 */
#pragma once
// A fresh temporary folder per test for the service traces and the preference store; removed
// afterwards. Also brings the service stand-ins back to their start state.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>
#include "engine/services/Analytics.h"
#include "engine/services/Attribution.h"
#include "engine/services/BackgroundTasks.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceApp.h"
#include "engine/services/ServiceDataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"

namespace TestSupport {

class ServiceTestFolder {
public:
    ServiceTestFolder() {
        std::random_device rd;
        // The random number keeps test processes running at the same time out of each other's
        // folder.
        path = std::filesystem::temp_directory_path() / ("pawlo-services-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
        Engine::Storage::SetDataDir(path);
        Engine::Services::ServiceDataFolder::Set(path.string());
        ResetServices();
    }
    ~ServiceTestFolder() {
        Engine::Services::BackgroundTasks::WaitIdle();
        ResetServices();
        Engine::Services::ServiceDataFolder::Set("");
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    static void ResetServices() {
        // Work still running could write into a service that has just been reset, so the worker
        // must be idle first.
        Engine::Services::BackgroundTasks::WaitIdle();
        Engine::Services::ServiceApp::Reset();
        Engine::Services::Analytics::Instance().Reset();
        Engine::Services::RemoteConfigService::Instance().Reset();
        Engine::Services::Attribution::Instance().Reset();
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is complete on disk
        // before the caller starts a fetch.
        std::ofstream(path / name, std::ios::binary) << text;
    }
    // A missing file reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Every line of a JSON-lines file, parsed with member order kept.
    std::vector<nlohmann::ordered_json> ReadJsonLines(const std::string& name) const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(path / name, std::ios::binary);
        // Blank lines are skipped, but a malformed line makes parse throw, which fails the calling
        // test.
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    std::filesystem::path path;
};

}  // namespace TestSupport
