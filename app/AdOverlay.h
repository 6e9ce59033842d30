#pragma once
// The local advert network's face on the screen, drawn above the game's UI.
//
// A full-screen advert covers the game with a panel: the word "Advert", the seconds left of its
// length, a close button once it may be closed (Escape closes it too), and for a rewarded advert
// before its end a skip button that forfeits the reward. While it shows it takes every key and
// pointer (Input::SetFilter), and the pointers the game held when it appeared are dropped.
//
// The banner is a strip across the screen at its position; the world view keeps clear of it
// (Camera::SetScreenInsets, so the camera's view shrinks and the game never draws under it), and
// a press on the strip is the banner's, not the game's. A centred banner leaves the view whole.
//
// Install after Runtime::Init: `interactive` (the window) lets the player close full-screen
// adverts; otherwise (screenshots) they close by themselves as in any headless run. Uninstall
// takes everything back. Main thread.
namespace App::AdOverlay {
void Install(bool interactive);
void Uninstall();
}  // namespace App::AdOverlay
