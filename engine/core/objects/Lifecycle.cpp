/*
 * Turns activation changes into component hooks and drives the per-frame passes. ActivateTree and
 * DeactivateTree walk a subtree and hand its components to ActivateComponent and
 * DeactivateComponent, which append them to one shared frame list or blank them out of it. A
 * component with frame hooks that has not started also waits in pendingStart, and the update
 * passes skip it until RunPendingStarts sets started_. Hooks can destroy objects or grow the
 * lists, so the tree walks recheck handles and the passes go by index.
 */
#include "engine/core/objects/Lifecycle.h"

#include "engine/core/objects/Component.h"
#include "engine/core/objects/HookCall.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Routine.h"

namespace Engine {

namespace {
struct Lists {
    std::vector<Component*> frame;
    // Null entries in `frame`: lets Compact return early and enabledCount subtract them.
    size_t holes = 0;
    int walking = 0;  // > 0 while a pass walks `frame`
    std::vector<ObjectHandle> pendingStart;
    // Swapped with pendingStart, so starts queued while a batch runs do not disturb the vector
    // being iterated.
    std::vector<ObjectHandle> startBatch;
};
Lists& L() {
    static Lists l;
    return l;
}

struct Walk {
    Walk() { ++L().walking; }
    ~Walk() { --L().walking; }
};
}  // namespace

std::vector<Component*>& Lifecycle::frameList() { return L().frame; }

void Lifecycle::ActivateComponent(Component* c) {
    ObjectHandle h = c->handle();
    if (!c->awoken_) {
        c->awoken_ = true;
        CallHook(c, "Awake", [&] { c->Awake(); });
        // Awake may have destroyed c, so the handle copied beforehand is checked before c is
        // touched again.
        if (!ObjectTable::Resolve(h)) return;
    }
    SceneObject* o = c->sceneObject();
    if (!c->enabled_ || c->enableCalled_ || !o || !o->scene() || !o->activeInHierarchy()) return;
    // Set before the hook runs, so a nested activation from OnEnable returns at the check above.
    c->enableCalled_ = true;
    if (c->usesFrameHooks()) {
        c->frameSlot_ = static_cast<int>(L().frame.size());
        L().frame.push_back(c);
        if (!c->started_) L().pendingStart.push_back(h);
    }
    CallHook(c, "OnEnable", [&] { c->OnEnable(); });
}

void Lifecycle::DeactivateComponent(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    if (c->frameSlot_ >= 0) {
        // Nulled, not erased: erasing would shift later components away from their frameSlot_ and
        // make a running pass skip one.
        L().frame[static_cast<size_t>(c->frameSlot_)] = nullptr;
        c->frameSlot_ = -1;
        ++L().holes;
    }
    CallHook(c, "OnDisable", [&] { c->OnDisable(); });
}

void Lifecycle::DestroyComponent(Component* c) {
    DeactivateComponent(c);
    Routines::StopOwnedBy(c->handle());
    if (c->awoken_) {
        c->awoken_ = false;  // runs once
        CallHook(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
}

void Lifecycle::ActivateTree(SceneObject* root) {
    if (!root->scene() || !root->activeInHierarchy()) return;
    ObjectHandle h = root->handle();
    // Index loops: hooks may add components or children, which get their hooks as they are added.
    for (size_t i = 0; i < root->components().size(); ++i) {
        ActivateComponent(root->components()[i].get());
        // Stop if a hook destroyed root or switched it off; going on would run Awake on components
        // of an inactive object.
        if (!ObjectTable::Resolve(h) || !root->activeInHierarchy()) return;
    }
    for (size_t i = 0; i < root->children().size();) {
        SceneObject* child = root->children()[i].get();
        if (child->activeSelf()) ActivateTree(child);
        if (!ObjectTable::Resolve(h)) return;
        // A hook may have moved the child away (a persistent singleton re-parents itself): its
        // next sibling then sits at this index and still needs its hooks.
        if (i < root->children().size() && root->children()[i].get() == child) ++i;
    }
}

void Lifecycle::DeactivateTree(SceneObject* root) {
    ObjectHandle h = root->handle();
    for (size_t i = 0; i < root->components().size(); ++i) {
        Component* c = root->components()[i].get();
        // Done here as well as on destruction, since DeactivateComponent returns early for
        // components that were not enabled.
        Routines::StopOwnedBy(c->handle());
        DeactivateComponent(c);
        if (!ObjectTable::Resolve(h)) return;
    }
    for (size_t i = 0; i < root->children().size(); ++i) {
        DeactivateTree(root->children()[i].get());
        if (!ObjectTable::Resolve(h)) return;
    }
}

void Lifecycle::RunPendingStarts() {
    Lists& l = L();
    // Starts may enable further components: run until none is pending.
    while (!l.pendingStart.empty()) {
        l.startBatch.swap(l.pendingStart);
        for (ObjectHandle h : l.startBatch) {
            auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
            // A component disabled and enabled again before its start is queued twice; the second
            // entry finds started_ set. One that is disabled now is dropped and gets queued again
            // when next enabled.
            if (!c || c->started_ || !c->enableCalled_) continue;
            c->started_ = true;
            CallHook(c, "Start", [&] { c->Start(); });
        }
        l.startBatch.clear();
    }
}

// Closes the gaps in order and renumbers the slots: [A, null, C] becomes [A, C], with C's
// frameSlot_ going from 2 to 1.
void Lifecycle::Compact() {
    Lists& l = L();
    if (l.walking > 0 || l.holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < l.frame.size(); ++r) {
        if (Component* c = l.frame[r]) {
            c->frameSlot_ = static_cast<int>(w);
            l.frame[w++] = c;
        }
    }
    l.frame.resize(w);
    l.holes = 0;
}

void Lifecycle::RunFixedUpdate() {
    {
        // The inner scope ends the walk before Compact, which does nothing while walking is above
        // zero. Components enabled during the pass are appended and still reached, but run only if
        // already started.
        Walk walk;
        auto& f = L().frame;
        for (size_t i = 0; i < f.size(); ++i)
            if (Component* c = f[i]; c && c->started_) CallHook(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
    Compact();
}

void Lifecycle::RunUpdate() {
    {
        Walk walk;
        auto& f = L().frame;
        for (size_t i = 0; i < f.size(); ++i)
            if (Component* c = f[i]; c && c->started_) CallHook(c, "Update", [&] { c->Update(); });
    }
    Compact();
}

void Lifecycle::RunLateUpdate() {
    {
        Walk walk;
        auto& f = L().frame;
        for (size_t i = 0; i < f.size(); ++i)
            if (Component* c = f[i]; c && c->started_) CallHook(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    Compact();
}

size_t Lifecycle::enabledCount() { return L().frame.size() - L().holes; }

void Lifecycle::Reset() {
    Lists& l = L();
    // Forget the slots, so a later DeactivateComponent does not write into the emptied list.
    for (Component* c : l.frame)
        if (c) c->frameSlot_ = -1;
    l.frame.clear();
    l.holes = 0;
    l.pendingStart.clear();
}

}  // namespace Engine
