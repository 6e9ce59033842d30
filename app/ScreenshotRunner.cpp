/*
 * Renders headless frames in software at the engine's screen size and writes the final pixels to a
 * PNG file. A failed start, a missing picture or a failed write sets exit code 1, and each path
 * runs the same teardown.
 */
#include "app/ScreenshotRunner.h"

#include <cstdio>
#include <memory>
#include "app/AdOverlay.h"
#include "app/HeadlessRunner.h"
#include "engine/core/runtime/Application.h"
#include "engine/render/assets/PngFile.h"
#include "engine/render/backends/SoftwareBackend.h"
#include "engine/render/queue/RenderSystem.h"

namespace App {

int RunScreenshot(const std::string& file, int frames, const std::string& scene) {
    HeadlessRunner runner;
    // Installed before Start, so the renderer is already in place when the first scene loads.
    Engine::RenderSystem::Install(
        std::make_unique<Engine::SoftwareBackend>(Engine::Vector2Int{Engine::Screen::width(), Engine::Screen::height()}));
    int code = 0;
    if (!runner.Start(scene)) {
        code = 1;
    } else {
        AdOverlay::Install(false);  // the picture shows adverts as the window would
        runner.RunFrames(frames);
        auto pixels = Engine::RenderSystem::backend()->ReadPixels();
        std::string error;
        if (!pixels) {
            std::fprintf(stderr, "pawlo: no frame was rendered\n");
            code = 1;
        } else if (!Engine::WritePng(*pixels, file, error)) {
            std::fprintf(stderr, "pawlo: %s\n", error.c_str());
            code = 1;
        } else {
            std::printf("screenshot: %s (%dx%d, frame %d)\n", file.c_str(), pixels->width(), pixels->height(), frames);
        }
    }
    AdOverlay::Uninstall();
    // Called by hand because the destructor runs only on return, after the renderer is
    // uninstalled; its second Stop is harmless.
    runner.Stop();
    Engine::RenderSystem::Uninstall();
    return code;
}

}  // namespace App
