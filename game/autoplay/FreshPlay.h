#pragma once
// Plays of a level from a fresh start, for checks that play many strokes in one process: a play
// depends only on the level, the stroke and the random seed, never on what was played before it,
// down to the last bit of every body's final state (tests/game/autoplay plays levels again after
// others and compares). For that every play
//   1. starts on the same phase of the frame and fixed-step cycle (60 frames and 50 steps a
//      second line up every 0.1 s);
//   2. gets a new physics world whose bodies are made in the order of the scene (Box2D orders
//      contacts by the history of its world, so a world kept from earlier plays carries them
//      into this one);
//   3. seeds the shared random generator;
//   4. hands the stroke to the touch surface directly, one drag event per frame, the finger moving
//      `fingerStep` a frame (by default that of Autoplay::Drag; a browser's touches come slower),
//      with no pointer dispatch in between; as with the pointer dispatch, the drag begins once
//      the finger is the drag threshold away from the press.
// Main thread; the game scene must be active, and nothing may answer the end of a play by
// loading another level (LevelCheck removes the end handler).
#include <cstdint>
#include <string>
#include "game/autoplay/Autoplay.h"
#include "game/autoplay/LazyStrokes.h"

namespace Game {

namespace FreshPlay {

// Creates the level at `index` from a fresh start (steps 1 to 3); answers whether it shows.
bool Load(Autoplay& autoplay, int index, uint32_t seed);
// Draws `stroke` on the level just loaded and waits for the end of the play.
PlayReport Play(Autoplay& autoplay, const std::string& name, const Stroke& stroke,
                float fingerStep = Autoplay::FingerStep);
// Both: one play of `stroke` on the level at `index` with `seed`.
PlayReport Run(Autoplay& autoplay, int index, const std::string& name, uint32_t seed, const Stroke& stroke,
               float fingerStep = Autoplay::FingerStep);

// A new physics world holding every active physics component of the loaded scenes, made in
// scene order.
void RebuildPhysicsWorld();

}  // namespace FreshPlay

}  // namespace Game
