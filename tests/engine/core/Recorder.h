/*
 * Turns component hook calls into text such as "a.Awake", appended to one list in call order, so a
 * test can compare a whole sequence at once. The list outlives single tests, so each user clears
 * it before recording.
 */
#pragma once
// A component that records its hooks into a shared log, for order tests.
#include <string>
#include <vector>
#include "engine/core/objects/SceneObject.h"
#include "engine/core/reflection/TypeRegistry.h"

namespace TestSupport {

inline std::vector<std::string>& HookLog() {
    // A local static in an inline function is one object for the whole program, so all test files
    // share this log.
    static std::vector<std::string> log;
    return log;
}

class Recorder : public Engine::Component {
public:
    Recorder() = default;
    explicit Recorder(std::string tag) : tagName(std::move(tag)) {}
    std::string tagName = "r";
    Engine::Ref<Engine::SceneObject> other;
    Engine::Ref<Recorder> peer;
    std::vector<int> numbers;
    std::function<void()> onUpdate;

    void Awake() override { HookLog().push_back(tagName + ".Awake"); }
    void OnEnable() override { HookLog().push_back(tagName + ".OnEnable"); }
    void Start() override { HookLog().push_back(tagName + ".Start"); }
    void FixedUpdate() override { HookLog().push_back(tagName + ".FixedUpdate"); }
    void Update() override {
        HookLog().push_back(tagName + ".Update");
        // Runs after the entry is logged, so whatever the callback triggers appears behind this
        // Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { HookLog().push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { HookLog().push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { HookLog().push_back(tagName + ".OnDestroy"); }

    // These names are the keys content files use for the fields. onUpdate is not among them.
    static void Reflect(Engine::TypeBuilder<Recorder>& t) {
        t.Field("tagName", &Recorder::tagName)
            .Field("other", &Recorder::other)
            .Field("peer", &Recorder::peer)
            .Field("numbers", &Recorder::numbers);
    }
};

}  // namespace TestSupport
