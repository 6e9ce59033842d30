// The `pawlo` executable: the game window, a headless run, or a screenshot.
#include <cstdio>
#include <string>
#include <vector>
#include "app/AdvertRunner.h"
#include "app/AutoplayRunner.h"
#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "app/HeadlessRunner.h"
#include "app/ScreenshotRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/content/Resources.h"
#include "engine/core/math/Random.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/Storage.h"
#include "framework/presentation/widgets/UISafeArea.h"
#include "game/data/DataMaster.h"
#include "game/level/LevelManager.h"
#include "session/connection/SocketConnection.h"

// Parses the arguments, applies the settings that hold for the whole process, then hands over to
// the first run mode that matches. The order of the checks decides which mode wins when several
// are given, for instance adverts before autoplay and a screenshot before the window. Bad
// arguments exit with 2, while a data folder that cannot be claimed or a headless start that fails
// exits with 1. A headless run is the fallback and is driven here directly.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pawlo: %s\n%s", parsed.error.c_str(), App::UsageText().c_str());
        return 2;
    }
    const App::Options& o = parsed.options;
    if (o.help) {
        std::printf("%s", App::UsageText().c_str());
        return 0;
    }
    if (!o.contentDir.empty()) Engine::Resources::SetContentDir(o.contentDir);
    // Both generators are seeded before any mode starts, so its first draws already follow the
    // seed. Without the option neither is touched.
    if (o.seed) {
        Engine::Random::InitState(*o.seed);
        Engine::Services::AdNetwork::SetSeed(*o.seed);
    }
    if (!o.server.empty()) SocketConnection::ServerAddressOverride(o.server);
    if (!o.safeAreaSim.empty()) {
        using KilnFramework::Runtime::UISafeArea;
        // The text must equal one of the enum's names exactly. An unknown name stops the program
        // rather than running without the simulated phone.
        bool known = false;
        for (auto& [device, name] : Engine::EnumNames<UISafeArea::SimDevice>::entries())
            if (o.safeAreaSim == name) {
                UISafeArea::Sim = device;
                known = true;
            }
        if (!known) {
            std::fprintf(stderr, "pawlo: --safe-area-sim: no simulated phone '%s'\n%s", o.safeAreaSim.c_str(),
                         App::UsageText().c_str());
            return 2;
        }
    }
    // The overlay's systems stay idle without a display; F3 shows it in a development window.
    App::DebugOverlay::Install(o.debugOverlay);
    // These four modes receive the data folder as an argument and return before the folder is set
    // and claimed below.
    if (o.adverts > 0) return App::RunAdverts(o.adverts, o.dataDir);
    if (o.autoplay) return App::RunAutoplay(o.levels, o.dataDir, o.screenshot, o.record);
    if (o.checkLevels) return App::RunLevelCheck({o.firstLevel, o.levels, o.seeds, o.lazySeeds, o.paths, o.dataDir, o.screenshot});
    if (!o.replay.empty()) return App::RunReplay(o.replay, o.dataDir);
    // The folder has to be set before the claim, or the claim would be made on the default one.
    if (!o.dataDir.empty()) Engine::Storage::SetDataDir(o.dataDir);
    // Two instances on one folder would save over each other's progress: the second one stops.
    if (!App::ClaimDataDirOrSay()) return 1;

    // A screenshot needs at least one frame, so a count of 0 or less becomes 1. The window gets
    // the count unchanged, because there a negative number means no limit.
    if (!o.screenshot.empty()) return App::RunScreenshot(o.screenshot, o.frames > 0 ? o.frames : 1, o.scene);
    if (!o.headless) return App::RunWindow(o.frames, o.scene, o.record, o.seed);

    App::HeadlessRunner runner;
    if (!runner.Start(o.scene)) return 1;
    // A headless run has no window to close, so without a positive count it ends after 600 frames.
    int frames = o.frames > 0 ? o.frames : 600;
    runner.RunFrames(frames);
    // The demo says where it left off, so a run shows the progress the data folder holds.
    if (Game::LevelManager::hasInstance())
        std::printf("pawlo: %d frames on level %d\n", frames, Game::DataMaster::levelIndex() + 1);
    else if (Engine::Scene* scene = Engine::SceneManager::activeScene())
        std::printf("pawlo: %d frames in the %s scene\n", frames, scene->name().c_str());
    // Stopping comes after the report, which still reads the level manager and the active scene.
    runner.Stop();
    return 0;
}
