/*
 * Drives the engine from start to shutdown. Init resets time and input, loads project settings and
 * runs the startup hooks; each Frame then applies input, runs fixed steps, updates, renders and
 * ends with scene loads. Systems plug into the phases between the built-in lifecycle and routine
 * calls, sorted by order. Registered systems and hooks survive Shutdown, so a later Init uses them
 * again.
 */
#include "engine/core/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/logging/Log.h"
#include "engine/core/objects/Layers.h"
#include "engine/core/objects/Lifecycle.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Routine.h"
#include "engine/core/scenes/SceneManager.h"
#include "engine/core/threads/MainThread.h"
#include "engine/core/time/Time.h"

namespace Engine {

namespace {
struct System {
    int id;
    int order;
    std::function<void()> fn;
};
struct State {
    std::array<std::vector<System>, static_cast<size_t>(Phase::Count)> systems;
    std::vector<std::function<void()>> startupHooks;
    std::vector<std::function<void()>> shutdownHooks;
    std::vector<std::function<void()>> firstSceneHooks;
    bool firstSceneSeen = false;
    int nextId = 1;
    bool initialized = false;
    // Scaled time not yet spent on fixed steps, carried from frame to frame.
    double accumulator = 0;
    int stepsLastFrame = 0;
};
State& S() {
    static State s;
    return s;
}

void RunPhase(Phase p) {
    auto& list = S().systems[static_cast<size_t>(p)];
    // Index loop: a system may add or remove systems while running.
    for (size_t i = 0; i < list.size(); ++i) list[i].fn();
}

// If build.json can't be read, the build list stays as it was. Entries that aren't strings are
// skipped, and an empty result is logged but still set.
void LoadProjectSettings() {
    Layers::Reset();
    std::string layers = Resources::ContentPath("layers.json");
    Layers::LoadFile(layers);
    if (auto build = ContentLoader::ReadJsonFile(Resources::ContentPath("build.json"))) {
        std::vector<std::string> scenes;
        if (auto it = build->find("scenes"); it != build->end() && it->is_array())
            for (auto& s : *it)
                if (s.is_string()) scenes.push_back(s.get<std::string>());
        if (scenes.empty()) Debug::LogError(Resources::ContentPath("build.json") + ": no \"scenes\" listed");
        SceneManager::SetBuildList(std::move(scenes));
    }
}
}  // namespace

void Runtime::Init(const Options& options) {
    State& s = S();
    if (!options.contentDir.empty()) Resources::SetContentDir(options.contentDir);
    Time::Reset();
    Time::SetClock(options.clock);
    Input::Reset();
    s.accumulator = 0;
    s.firstSceneSeen = false;
    if (options.loadBuildList) LoadProjectSettings();
    Application::isPlaying(true);
    Application::ClearQuitRequest();
    s.initialized = true;
    // Hooks come last so that they find content, time and input ready and isPlaying already true.
    for (auto& hook : s.startupHooks) hook();
}

bool Runtime::initialized() { return S().initialized; }

void Runtime::Frame() {
    State& s = S();
    // Runs before Input::BeginFrame so that events queued by these systems count in this same
    // frame.
    RunPhase(Phase::Input);
    Input::BeginFrame();
    MainThread::RunPending();
    double scaled = Time::BeginFrame();
    Lifecycle::RunPendingStarts();

    // With a 0.02 s step, a scaled 0.05 s runs two steps and leaves 0.01. A frame shorter than the
    // step may run none.
    s.accumulator += scaled;
    const double step = Time::fixedDeltaTime();
    s.stepsLastFrame = 0;
    // A small tolerance keeps 0.02 s frames from losing a step to rounding.
    while (s.accumulator + 1e-9 >= step) {
        // The tolerance can leave this a hair below zero; the tiny debt is carried over, so no
        // time is gained.
        s.accumulator -= step;
        Time::AdvanceFixedTime();
        Time::SetInFixedStep(true);
        Lifecycle::RunFixedUpdate();
        RunPhase(Phase::FixedUpdate);
        RunPhase(Phase::Physics);
        Routines::Resume(Routines::Point::PhysicsStep);
        Time::SetInFixedStep(false);
        // Components created during a step get their start before the next step or the update.
        Lifecycle::RunPendingStarts();
        ++s.stepsLastFrame;
    }

    RunPhase(Phase::PreUpdate);
    Lifecycle::RunPendingStarts();
    Lifecycle::RunUpdate();
    // Routines waiting for the next frame or a time continue after the components' updates and
    // before the Update systems.
    Routines::Resume(Routines::Point::Update);
    RunPhase(Phase::Update);
    Lifecycle::RunPendingStarts();

    Lifecycle::RunLateUpdate();
    RunPhase(Phase::LateUpdate);
    // Flushed ahead of Render, so what was queued for destruction during the updates is gone
    // before drawing.
    DestroyQueue::Flush();
    Lifecycle::RunPendingStarts();

    RunPhase(Phase::Render);

    Routines::Resume(Routines::Point::EndOfFrame);
    RunPhase(Phase::EndOfFrame);
    // Scene loads wait until here so that no phase of the frame sees the scenes change midway. The
    // flush after it takes what the late phases and the loads queued.
    SceneManager::ProcessPendingLoads();
    DestroyQueue::Flush();
}

void Runtime::NotifyPause(bool paused) {
    // Set before the callbacks, so a component that asks Application::isPaused gets the new value.
    Application::SetPaused(paused);
    Lifecycle::ForEachEnabled([&](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::NotifyFocus(bool focused) {
    Application::SetFocused(focused);
    Lifecycle::ForEachEnabled([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Runtime::Shutdown() {
    State& s = S();
    // Makes a second call, or one without Init, do nothing.
    if (!s.initialized) return;
    Lifecycle::ForEachEnabled([](Component* c) {
        // Caught per component, so one that throws doesn't keep the others from hearing of the
        // quit.
        try {
            c->OnApplicationQuit();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("OnApplicationQuit: ") + e.what());
        }
    });
    // Shutdown hooks run while scenes and resources are still loaded; the unloading below follows
    // them.
    for (auto& hook : s.shutdownHooks) hook();
    DestroyQueue::Flush();
    SceneManager::UnloadAll();
    Routines::StopAll();
    Resources::UnloadAll();
    Lifecycle::Reset();
    Application::isPlaying(false);
    s.initialized = false;
}

int Runtime::AddSystem(Phase phase, int order, std::function<void()> fn) {
    State& s = S();
    auto& list = s.systems[static_cast<size_t>(phase)];
    int id = s.nextId++;
    // Inserts after systems of equal order: adding 10 to orders 0, 10, 20 puts it third, so ties
    // run in the order they were added.
    auto it = std::upper_bound(list.begin(), list.end(), order, [](int o, const System& sys) { return o < sys.order; });
    list.insert(it, System{id, order, std::move(fn)});
    return id;
}

void Runtime::RemoveSystem(int id) {
    // Ids are unique across phases, so all lists are searched; an unknown id removes nothing.
    for (auto& list : S().systems) std::erase_if(list, [id](const System& sys) { return sys.id == id; });
}

void Runtime::AddStartupHook(std::function<void()> fn) { S().startupHooks.push_back(std::move(fn)); }
void Runtime::AddShutdownHook(std::function<void()> fn) { S().shutdownHooks.push_back(std::move(fn)); }
void Runtime::AddFirstSceneLoadedHook(std::function<void()> fn) { S().firstSceneHooks.push_back(std::move(fn)); }

void Runtime::NotifySceneActivated() {
    State& s = S();
    if (s.firstSceneSeen) return;
    // Set before the hooks run, so a scene activated by a hook doesn't start them again. Init
    // clears it.
    s.firstSceneSeen = true;
    for (auto& hook : s.firstSceneHooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("first-scene hook: ") + e.what());
        }
    }
}

int Runtime::fixedStepsLastFrame() { return S().stepsLastFrame; }

}  // namespace Engine
