#include "app/browser/BrowserRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <cstdio>
#include <memory>
#include "app/AdOverlay.h"
#include "app/HeadlessRunner.h"
#include "app/PlatformEvents.h"
#include "app/browser/PageProbe.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/browser/BrowserAudio.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/render/backends/SdlWindowBackend.h"
#include "engine/render/queue/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/storage/browser/BrowserStorage.h"

// The page shows the message over the canvas (web/index.html); without it, the console has it.
EM_JS(void, pawlo_show_error, (const char* text), {
    var message = UTF8ToString(text);
    if (Module['showError']) Module['showError'](message);
    else console.error(message);
});

namespace App::Browser {

namespace {
constexpr int DefaultWidth = 540, DefaultHeight = 960;
constexpr const char* DataFolder = "/pawlo";

struct Page {
    SDL_Window* window = nullptr;
    std::unique_ptr<PlatformEvents> events;
};
Page& P() {
    static Page& p = *new Page;
    return p;
}

void Fail(const std::string& message, const std::string& detail) {
    std::fprintf(stderr, "pawlo: %s (%s)\n", message.c_str(), detail.c_str());
    pawlo_show_error(message.c_str());
}

void Frame(void*) {
    Page& p = P();
    PageProbe::FrameStarts();
    p.events->Pump();  // a page cannot be closed from inside: the tab goes with its loop
    KeepScreenCurrent(p.window);
    Engine::Runtime::Frame();
    PageProbe::FrameEnds();
}

// The browser stops the animation loop of a hidden tab, so the change is handled when the
// browser tells it rather than at the next frame, which would come only after the return.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = e->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    P().events->Handle(event);
    return EM_FALSE;
}

void StartGame(const std::string& scene) {
    Page& p = P();
    Engine::Storage::ClaimDataDir();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail("This browser cannot show the game.", SDL_GetError());
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    p.window = SDL_CreateWindow("Pawlo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, DefaultWidth, DefaultHeight,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p.window) return Fail("This browser cannot show the game.", SDL_GetError());
    std::string error;
    auto backend = Engine::SdlWindowBackend::Create(p.window, error);
    if (!backend) return Fail("This browser cannot draw the game (WebGL is off or missing).", error);
    Engine::RenderSystem::Install(std::move(backend));
    Engine::Application::SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    KeepScreenCurrent(p.window);

    if (Engine::MixerAudioBackend::Open()) Engine::BrowserAudio::FollowThePage();
    Engine::Runtime::Init({});  // steady clock
    AdOverlay::Install(true);
    if (!LoadStartScene(scene)) return Fail("The game's files are incomplete: reload the page.", "no start scene");
    p.events = std::make_unique<PlatformEvents>(p.window);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    PageProbe::Install();
    emscripten_set_main_loop_arg(Frame, nullptr, 0, EM_FALSE);
}
}  // namespace

void Start(const std::string& scene) {
    Engine::BrowserStorage::Mount(DataFolder, [scene] { StartGame(scene); });
}

}  // namespace App::Browser
