#pragma once
// Writes a texture (rows bottom first) as an 8-bit RGBA PNG, top row first as PNG expects.
// Answers false, with the reason in `error`, when the file cannot be written.
#include <string>
#include "engine/render/assets/Texture.h"

namespace Engine {

bool WritePng(const Texture& image, const std::string& path, std::string& error);

}  // namespace Engine
