#pragma once
// The development overlay of the game window, toggled with F3: the shapes drawn through
// KilnDebug, the physics colliders (static green, kinematic yellow, dynamic cyan, triggers
// grey) and the contact points touching now (red), and the frame time at the bottom left. It
// draws on top of everything, in screen pixels, and costs nothing while hidden or without a
// display: KilnDebug keeps its shapes only while the overlay shows. Release builds leave it out.
// Main thread.
namespace App {

class DebugOverlay {
public:
    // Adds the overlay's systems to the frame (once); `visible` is its first state.
    static void Install(bool visible = false);
    static void Uninstall();
    static bool visible();
    static void visible(bool shown);
};

}  // namespace App
