#pragma once
// What the page can ask the running game, for the browser test and the benchmarks:
// Module.pawloProbe() answers an object with
//   scene      the active scene's name
//   level      the current level, counted from 1 (0 outside the game scene)
//   levels     how many levels the game has
//   coins      the player's coins
//   frames     frames run so far
//   paused     whether the application is paused (a hidden page)
//   drawable   [width, height] of the canvas in pixels
//   hint       the current level's hint path as canvas pixels from the top-left (empty when no
//              level stands ready to draw)
//   collect    the result popup's collect button centre in canvas pixels, while it takes a
//              choice; null otherwise
//   line       the points of the line drawn in the current level, in world units
//   advert     the full-screen advert on the screen ({closable, secondsLeft}), or null
//   ends       plays ended so far, and `wins` of them won
//   loads      levels loaded so far
//   firstLevelFrameMs  performance.now() at the end of the first frame that drew a level
// Module.pawloFrameTimes() answers the main-thread milliseconds of the last frames (at most
// 600), oldest first, each the engine's whole frame. Reading them changes nothing.
// Module.pawloPlayLevel(n), for the benchmarks, makes level n (from 1) the current one and loads
// it, as the game's own reload does. Main thread.
namespace App::PageProbe {

void Install();
void FrameStarts();
void FrameEnds();

}  // namespace App::PageProbe
