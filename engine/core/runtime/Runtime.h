#pragma once
// The engine's main loop. Layers above the core (physics, tweens, UI, rendering, platform)
// register systems at fixed points of the frame; one frame runs:
//   1. Input: platform events become input (Phase::Input), then Input::BeginFrame; work posted
//      to the main thread from other threads runs
//   2. first-frame hooks of components that have not had theirs
//   3. fixed steps (scaled time in steps of Time::fixedDeltaTime, a frame advancing at most
//      Time::maximumDeltaTime): physics-step hooks, Phase::FixedUpdate (fixed tweens),
//      Phase::Physics (world step, contacts and triggers), routines waiting for the step
//   4. Phase::PreUpdate (UI pointer dispatch), update hooks, routines, Phase::Update (tweens)
//   5. late update hooks, Phase::LateUpdate (late tweens), deferred destruction
//   6. Phase::Render
//   7. end-of-frame routines, Phase::EndOfFrame, scene loading and activation
// First-frame hooks of components enabled during a pass run right after that pass.
// Main thread.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class IClock;

enum class Phase { Input, FixedUpdate, Physics, PreUpdate, Update, LateUpdate, Render, EndOfFrame, Count };

class Runtime {
public:
    struct Options {
        std::string contentDir;  // empty: the built-in content folder
        const IClock* clock = nullptr;  // null: the steady clock
        bool loadBuildList = true;      // read content/build.json and content/layers.json
    };
    // Prepares the engine (content folder, layers, build list, start-up hooks) without loading
    // a scene.
    static void Init(const Options& options);
    // Runs one frame.
    static void Frame();
    // Application end: quit hooks, then disable and destruction hooks of every object.
    static void Shutdown();
    static bool initialized();

    // Platform notifications, delivered to the components' hooks.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);

    // Systems run at a phase in ascending order of `order`; answers an id for RemoveSystem.
    static int AddSystem(Phase phase, int order, std::function<void()> fn);
    static void RemoveSystem(int id);

    // Start-up hooks run by Init before the first scene (configuration loaders).
    static void AddStartupHook(std::function<void()> fn);
    // Hooks run by Shutdown after the components' quit hooks and before destruction.
    static void AddShutdownHook(std::function<void()> fn);
    // Hooks run once per run (between Init and Shutdown), right after the first scene of the run
    // has been activated: its creation and enable hooks have run, its first frame has not.
    static void AddFirstSceneLoadedHook(std::function<void()> fn);
    // Scene side: a scene was just activated.
    static void NotifySceneActivated();

    static int fixedStepsLastFrame();
};

}  // namespace Engine
