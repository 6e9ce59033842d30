#include "app/AutoplayRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "app/HeadlessRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBackend.h"
#include "engine/storage/Storage.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/LevelLoop.h"
#include "game/data/DataMaster.h"
#include "game/level/LevelManager.h"

namespace App {

namespace {
// The splash stays 3 s of game time and the fades take half a second: 10 s is ample.
constexpr int kStartFrames = 600;

// The game scene is active and the fade that opened it is gone.
bool GameSceneReady() {
    using KilnFramework::Runtime::SceneLoader;
    using KilnFramework::Runtime::SceneLoaderHelper;
    return Game::LevelManager::hasInstance() &&
           SceneLoaderHelper::instance()->state() == SceneLoader::State::Idle;
}

// Through the splash, as a player starts: the SDK starts and the game scene opens behind the fade.
bool StartThroughTheSplash(HeadlessRunner& runner) {
    return runner.Start() && runner.RunUntil(GameSceneReady, kStartFrames);
}

// Autoplay starts from a fresh data folder unless one is given, so earlier progress never
// changes the outcome (and is never touched).
std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pawlo-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
void SaveFrame(const std::string& prefix, const Game::PlayReport& r) {
    auto pixels = Engine::RenderSystem::backend() ? Engine::RenderSystem::backend()->ReadPixels() : nullptr;
    if (!pixels) return;
    char name[64];
    std::snprintf(name, sizeof name, "-level%02d-%s.png", r.level, r.stroke.c_str());
    std::string error;
    if (!Engine::WritePng(*pixels, prefix + name, error)) std::fprintf(stderr, "pawlo: %s\n", error.c_str());
}
}  // namespace

int RunAutoplay(int levels, const std::string& dataDir, const std::string& screenshotPrefix) {
    std::string dir = dataDir.empty() ? FreshDataDir() : dataDir;
    if (dir.empty()) {
        std::fprintf(stderr, "pawlo: cannot make a data folder for autoplay\n");
        return 1;
    }
    Engine::Storage::SetDataDir(dir);
    if (!screenshotPrefix.empty())
        Engine::RenderSystem::Install(std::make_unique<Engine::SoftwareBackend>(
            Engine::Vector2Int{Engine::Screen::width(), Engine::Screen::height()}));
    Engine::Debug::SetEchoToStderr(false);
    HeadlessRunner runner;
    if (!StartThroughTheSplash(runner)) {
        Engine::Debug::SetEchoToStderr(true);
        std::fprintf(stderr, "pawlo: the game scene did not load\n");
        return 1;
    }
    Game::Autoplay autoplay(runner.clock());
    // The first level is made in the level manager's first frame, after whatever scenes lead there.
    bool ready = autoplay.WaitUntil(
        [] { return Game::Autoplay::levelManager() && Game::Autoplay::levelManager()->currentLevel(); }, 30);
    int plays = 0, failures = 0;
    bool ok = ready;
    if (ready) {
        Game::LevelLoop loop(autoplay);
        ok = loop.Run(levels, [&](const Game::PlayReport& r) {
            ++plays;
            failures += r.expected ? 0 : 1;
            std::printf("%s\n", r.Line().c_str());
            std::fflush(stdout);
            if (!screenshotPrefix.empty()) SaveFrame(screenshotPrefix, r);
        });
    }
    int endLevel = Game::DataMaster::levelIndex() + 1;
    int coins = Game::DataMaster::resourceCoin();
    runner.Stop();
    if (!screenshotPrefix.empty()) Engine::RenderSystem::Uninstall();
    Engine::Debug::SetEchoToStderr(true);
    if (!ready) std::fprintf(stderr, "pawlo: the game scene never showed a level\n");
    std::printf("autoplay: %d plays, %d unexpected, ends on level %d with %d coins\n", plays, failures,
                endLevel, coins);
    if (dataDir.empty()) std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}

}  // namespace App
