/*
 * Changes a sprite renderer's alpha by reading its colour, editing the copy and writing it back.
 */
#include "framework/core/extensions/SpriteViewExtensions.h"

namespace KilnFramework::Runtime {

void SpriteViewExtensions::SetAlpha(Engine::SpriteRenderer& renderer, float alpha) {
    Engine::Color c = renderer.color();
    c.a = alpha;
    renderer.color(c);
}

}  // namespace KilnFramework::Runtime
