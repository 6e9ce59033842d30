#pragma once
// Renders the first scene headless with the software renderer on the manual clock (60 frames a
// second) and writes frame `frames` to a PNG file. Needs no display. Answers the exit code.
#include <string>

namespace App {

int RunScreenshot(const std::string& file, int frames, const std::string& scene);

}  // namespace App
