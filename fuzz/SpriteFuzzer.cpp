// Feeds arbitrary text to the sprite reader: parsed as a content file, then painted. Nothing may
// crash, and a picture that paints has a texture within the size cap.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/logging/Log.h"
#include "engine/render/assets/SpriteShapes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Debug::SetEchoToStderr(false), true);
    (void)quiet;
    auto json = Engine::ContentLoader::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 "sprites/fuzz.json");
    if (!json) return 0;
    std::string error;
    auto picture = Engine::PaintSpriteShapes(*json, error);
    if (picture && (!picture->texture || picture->texture->width() <= 0 || picture->texture->height() <= 0 ||
                    picture->texture->width() > 2048 || picture->texture->height() > 2048))
        __builtin_trap();
    return 0;
}
