#pragma once
// A throw-away content folder for one test: files are written below it and Resources reads from
// it until the object goes, when the previous folder comes back.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "engine/core/content/Resources.h"

namespace TestSupport {

class TempContent {
public:
    TempContent() : previous_(Engine::Resources::contentDir()) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("pawlo-framework-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
        Engine::Resources::SetContentDir(dir_.string());
    }
    ~TempContent() {
        Engine::Resources::SetContentDir(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Copies a file of the content folder that was in use before this one (the shipped content).
    void CopyShipped(const std::string& relative) const {
        auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(std::filesystem::path(previous_) / relative, path,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    std::string previous_;
    std::filesystem::path dir_;
};

}  // namespace TestSupport
