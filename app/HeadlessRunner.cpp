/*
 * Steps the engine from a clock that moves only when told to, so a run's game time depends on the
 * frames asked for and not on the machine's speed. Start hands that clock to the engine, the Run
 * calls move it on, and Stop takes the engine down before its services.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/services/ServiceApp.h"
#include "engine/storage/Storage.h"

namespace App {

bool LoadStartScene(const std::string& scene) {
    if (Engine::SceneManager::sceneCountInBuildSettings() == 0) {
        Engine::Debug::LogError("the build list names no scene");
        return false;
    }
    return scene.empty() ? Engine::SceneManager::LoadScene(0) : Engine::SceneManager::LoadScene(scene);
}

std::string MakeFreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawlo-autoplay-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's, so `pattern` then holds
    // the finished path.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

bool ClaimDataDirOrSay() {
    if (Engine::Storage::ClaimDataDir()) return true;
    std::fprintf(stderr,
                 "pawlo: another instance of the game is using the data folder %s; close it first, or give this "
                 "one a folder of its own with --data-dir\n",
                 Engine::Storage::dataDir().c_str());
    return false;
}

bool HeadlessRunner::Start(const std::string& scene) {
    Engine::Runtime::Options options;
    // The engine gets the address of a member, so the runner must stay alive and in place until
    // Stop.
    options.clock = &clock_;
    Engine::Runtime::Init(options);
    return LoadStartScene(scene);
}

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Time moves before the frame that uses it; 60 rounds make one second.
        clock_.Advance(FrameTime);
        Engine::Runtime::Frame();
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        RunFrames(1);
    }
    // Checks once more, so a condition met in the last frame counts.
    return done();
}

void HeadlessRunner::Stop() {
    Engine::Runtime::Shutdown();
    Engine::Services::ServiceApp::Shutdown();
}

}  // namespace App
