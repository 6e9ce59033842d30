/*
 * Opens a desktop window, builds the engine around it and drives the game loop until something
 * ends it. Each turn of the loop takes the pending events, refreshes the screen size, runs one
 * engine frame and then sleeps off the spare time. A failure before the renderer is installed
 * undoes its own steps and returns 1. After that point every way out runs through the teardown at
 * the end, which goes roughly in reverse order of the setup.
 */
#include "app/WindowRunner.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include "app/AdOverlay.h"
#include "app/HeadlessRunner.h"
#include "app/PlatformEvents.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/logging/Log.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/render/backends/SdlWindowBackend.h"
#include "engine/render/queue/RenderSystem.h"
#include "engine/services/ServiceApp.h"
#include "game/autoplay/PlayRecording.h"

namespace App {

namespace {
constexpr int DefaultWidth = 540, DefaultHeight = 960;
// Target frame rate -1 means the platform default; on a desktop without vertical sync that is
// taken as 60 so the loop does not spin.
constexpr int DefaultFrameRate = 60;

// Sleeps out the rest of the frame unless vertical sync paces it.
void Pace(std::chrono::steady_clock::time_point frameStart) {
    if (Engine::QualitySettings::vSyncCount() > 0) return;
    int fps = Engine::Application::targetFrameRate();
    if (fps <= 0) fps = DefaultFrameRate;
    // At 60 frames a second the budget is about 16.7 ms, so a frame that took 5 ms sleeps for
    // about 11.7 ms. A frame over budget does not sleep, and its lateness is not carried into the
    // next one.
    auto budget = std::chrono::duration<double>(1.0 / fps);
    auto elapsed = std::chrono::steady_clock::now() - frameStart;
    if (elapsed < budget) std::this_thread::sleep_for(budget - elapsed);
}
}  // namespace

int RunWindow(int frames, const std::string& scene, const std::string& record, std::optional<unsigned> seed) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "pawlo: cannot start the display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow("Pawlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          DefaultWidth, DefaultHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "pawlo: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    std::string error;
    auto backend = Engine::SdlWindowBackend::Create(window, error);
    if (!backend) {
        std::fprintf(stderr, "pawlo: cannot draw in the window: %s\n", error.c_str());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // RenderSystem takes the backend over here, so `backend` must not be used below.
    Engine::RenderSystem::Install(std::move(backend));
    Engine::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    KeepScreenCurrent(window);

    Engine::MixerAudioBackend::Open();  // silent when no audio device opens
    Engine::Runtime::Init({});          // steady clock
    AdOverlay::Install(true);
    std::unique_ptr<Game::PlayRecorder> recorder;
    if (!record.empty()) {
        // The seed is settled once and printed, so a drawn seed is known as well as a given one.
        unsigned s = seed ? *seed : std::random_device{}();
        recorder = std::make_unique<Game::PlayRecorder>(record, s);
        std::printf("pawlo: recording each finished play to %s (seed %u)\n", record.c_str(), s);
    }
    int code = 0;
    // A scene that fails to load does not return here: the code keeps the loop from starting, and
    // the teardown still runs.
    if (!LoadStartScene(scene)) code = 1;
    PlatformEvents events(window);
    // A negative `frames` sets no limit, 0 runs no frame, and 3 runs frames 0, 1 and 2.
    for (int frame = 0; code == 0 && (frames < 0 || frame < frames); ++frame) {
        auto start = std::chrono::steady_clock::now();
        if (!events.Pump()) break;  // window closed
        KeepScreenCurrent(window);
        Engine::Runtime::Frame();
        if (Engine::Application::quitRequested()) break;
        Pace(start);
    }
    // This reads the recorder, so it has to come before the reset. The level index counts from 0
    // and is printed from 1.
    if (recorder && recorder->written() > 0)
        std::printf("pawlo: the last finished play (level %d) is in %s\n",
                    recorder->recording().levelIndex + 1, record.c_str());
    // The recorder, the overlay and the runtime go while the renderer and window still exist. The
    // renderer is uninstalled before the window it draws in is destroyed, and SDL itself quits
    // last.
    recorder.reset();
    AdOverlay::Uninstall();
    Engine::Runtime::Shutdown();
    Engine::Services::ServiceApp::Shutdown();
    Engine::RenderSystem::Uninstall();
    Engine::Application::SetUrlOpener(nullptr);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

}  // namespace App
