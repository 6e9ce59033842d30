#include "app/AutoplayRunner.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include "app/HeadlessRunner.h"
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/assets/PngFile.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/queue/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "framework/core/data/KilnDataHelper.h"
#include "framework/presentation/scenes/SceneLoaderHelper.h"
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/LevelCheck.h"
#include "game/autoplay/LevelLoop.h"
#include "game/autoplay/PlayRecording.h"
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

void InstallSoftwareRenderer() {
    Engine::RenderSystem::Install(std::make_unique<Engine::SoftwareBackend>(
        Engine::Vector2Int{Engine::Screen::width(), Engine::Screen::height()}));
}

void SaveFrame(const std::string& prefix, const Game::PlayReport& r) {
    auto pixels = Engine::RenderSystem::backend() ? Engine::RenderSystem::backend()->ReadPixels() : nullptr;
    if (!pixels) return;
    char name[64];
    std::snprintf(name, sizeof name, "-level%02d-%s.png", r.level, r.stroke.c_str());
    std::string error;
    if (!Engine::WritePng(*pixels, prefix + name, error)) std::fprintf(stderr, "pawlo: %s\n", error.c_str());
}

// Runs `play` in the game scene on the manual clock, once a level shows, in `dataDir` or a fresh
// folder removed after; answers its exit code, or 1 when the progress saved at the end could not
// be written. The game scene opens through the splash, as a player starts, or at once without
// the SDK (`throughSplash` false). The engine's plain notes stay off the terminal so the play
// lines stand alone, but its warnings and errors are shown.
int WithGameScene(const std::string& dataDir, const std::function<int(Game::Autoplay&)>& play,
                  bool throughSplash = true) {
    std::string dir = dataDir.empty() ? MakeFreshDataDir() : dataDir;
    if (dir.empty()) {
        std::fprintf(stderr, "pawlo: cannot make a data folder for the headless play\n");
        return 1;
    }
    Engine::Storage::SetDataDir(dir);
    if (!ClaimDataDirOrSay()) return 1;
    Engine::Debug::SetEchoMinimum(Engine::LogType::Warning);
    int code = 1;
    {
        HeadlessRunner runner;
        Game::Autoplay autoplay(runner.clock());
        bool started = throughSplash ? StartThroughTheSplash(runner)
                                     : runner.Start("Game") && runner.RunUntil(GameSceneReady, kStartFrames);
        if (!started) {
            std::fprintf(stderr, "pawlo: the game scene did not load\n");
        } else if (!autoplay.WaitUntil(  // the first level is made in the level manager's first frame
                       [] {
                           auto* manager = Game::Autoplay::levelManager();
                           return manager && manager->currentLevel();
                       },
                       30)) {
            std::fprintf(stderr, "pawlo: the game scene never showed a level\n");
        } else {
            code = play(autoplay);
        }
        runner.Stop();  // saves the progress, as quitting does
    }
    Engine::Debug::SetEchoMinimum(Engine::LogType::Log);
    if (int failed = KilnFramework::Runtime::KilnDataHelper::failedSaves()) {
        std::printf("pawlo: %d saves failed\n", failed);
        code = 1;
    }
    if (dataDir.empty()) std::filesystem::remove_all(dir);
    return code;
}
}  // namespace

int RunAutoplay(int levels, const std::string& dataDir, const std::string& screenshotPrefix,
                const std::string& record) {
    if (!screenshotPrefix.empty()) InstallSoftwareRenderer();
    int code = WithGameScene(dataDir, [&](Game::Autoplay& autoplay) {
        std::unique_ptr<Game::PlayRecorder> recorder;
        if (!record.empty()) recorder = std::make_unique<Game::PlayRecorder>(record, 1);
        int plays = 0, failures = 0;
        Game::LevelLoop loop(autoplay);
        bool ok = loop.Run(levels, [&](const Game::PlayReport& r) {
            ++plays;
            failures += r.expected ? 0 : 1;
            std::printf("%s\n", r.Line().c_str());
            std::fflush(stdout);
            if (!screenshotPrefix.empty()) SaveFrame(screenshotPrefix, r);
        });
        std::printf("autoplay: %d plays, %d unexpected, ends on level %d with %d coins\n", plays, failures,
                    Game::DataMaster::levelIndex() + 1, Game::DataMaster::resourceCoin());
        return ok ? 0 : 1;
    });
    if (!screenshotPrefix.empty()) Engine::RenderSystem::Uninstall();
    return code;
}

int RunLevelCheck(const LevelCheckArgs& args) {
    Game::LevelCheckOptions options;
    options.first = args.firstLevel - 1;
    options.count = args.levels;
    options.seeds = args.seeds;
    options.lazySeeds = args.lazySeeds;
    if (!args.pathsFile.empty()) {
        std::string error;
        auto par = Game::ReadParPaths(args.pathsFile, error);
        if (!par) {
            std::fprintf(stderr, "pawlo: %s\n", error.c_str());
            return 1;
        }
        options.par = std::move(*par);
    }
    return WithGameScene(
        args.dataDir,
        [&](Game::Autoplay& autoplay) {
            Game::LevelCheckTotals totals = Game::CheckLevelsInDepth(
                autoplay, options, [&](const Game::PlayReport& play, const std::string& note) {
                    std::printf("%s%s\n", play.Line().c_str(), note.c_str());
                    std::fflush(stdout);
                    // Drawn only here, in a frame where no time passes: the plays run at headless
                    // speed and come out as they do without pictures.
                    if (args.screenshotPrefix.empty()) return;
                    InstallSoftwareRenderer();
                    autoplay.StillFrame();
                    SaveFrame(args.screenshotPrefix, play);
                    Engine::RenderSystem::Uninstall();
                },
                [](const Game::LazyCount& lazy) {
                    std::printf("%s\n", lazy.Line().c_str());
                    std::fflush(stdout);
                });
            std::printf("%s\n", totals.Line().c_str());
            return totals.levels > 0 && totals.unexpected == 0 ? 0 : 1;
        },
        false);
}

int RunReplay(const std::string& file, const std::string& dataDir) {
    std::string error;
    auto recording = Game::PlayRecording::Read(file, error);
    if (!recording) {
        std::fprintf(stderr, "pawlo: %s\n", error.c_str());
        return 1;
    }
    return WithGameScene(dataDir, [&](Game::Autoplay& autoplay) {
        int count = Game::LevelManager::instance()->levelCount();
        if (recording->levelIndex >= count) {
            std::fprintf(stderr, "pawlo: %s: level index %d, but the game has %d levels\n", file.c_str(),
                         recording->levelIndex, count);
            return 1;
        }
        Game::PlayReport r = Game::Replay(autoplay, *recording);
        int bodies = 0;
        uint64_t hash = Game::BodyStateHash(&bodies);
        r.expected = r.ended;
        std::printf("%s\n", r.Line().c_str());
        std::printf("state hash %016" PRIx64 " over %d bodies\n", hash, bodies);
        return r.ended ? 0 : 1;
    });
}

}  // namespace App
