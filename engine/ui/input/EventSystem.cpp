/*
 * Turns the frame's pointers into hover, press, click and drag calls on scene objects. Process
 * runs in PreUpdate: it lays out the root canvases, then finds or creates a PointerState for each
 * accepted pointer, and UpdatePointer hit-tests the position and drives UpdateHover, Press,
 * Release and ProcessDrag. These call handlers through Execute, which first refreshes the event
 * data. Pointers that were released or have gone are cancelled and dropped at the end of the pass.
 * The states live in one static State, which Reset clears at shutdown.
 */
#include "engine/ui/input/EventSystem.h"

#include <algorithm>
#include <vector>
#include "engine/core/logging/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/runtime/Application.h"
#include "engine/core/runtime/Input.h"
#include "engine/core/runtime/Runtime.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/input/PointerEvents.h"
#include "engine/ui/layout/Canvas.h"

ENGINE_REGISTER_TYPE(Engine::EventSystem, "Engine.EventSystem")

namespace Engine {

namespace {

// Kept for one pointer id until that pointer is released or gone. press receives the up call and
// may receive the click, rawPress is the object actually hit, and drag is only a candidate until
// data.dragging is set.
struct PointerState {
    int id = 0;
    bool seen = false;  // still among Input's pointers this frame
    PointerEventData data;
    Ref<SceneObject> press, rawPress, drag;
    std::vector<Ref<SceneObject>> hovered;  // deepest first
    Vector2 lastPosition;
    bool pressed = false;
    bool eligibleForClick = false;
};

struct State {
    std::vector<PointerState> pointers;
    std::vector<Ref<SceneObject>> chain;  // scratch: the new hover chain
    State() {
        pointers.reserve(16);
        chain.reserve(32);
    }
};
// A function-local static is built on first use, so it is ready whatever order static initialisers
// run in.
State& S() {
    static State s;
    return s;
}

template <class I>
bool HasHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest object at or above `o` with an enabled component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = o->parent())
        if (HasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls `fn` on every enabled component of `target` implementing I. Components added or
// destroyed by a handler are taken into account by re-reading the list each step.
template <class I, class F>
void Execute(SceneObject* target, PointerState& ps, F fn) {
    if (!target) return;
    Ref<SceneObject> alive(target);
    PointerEventData& d = ps.data;
    // Refreshed before every dispatch because data outlives a single event, and handlers should
    // see the present press, drag and hover objects.
    d.pointerPress = ps.press.get();
    d.rawPointerPress = ps.rawPress.get();
    d.pointerDrag = ps.drag.get();
    d.pointerEnter = ps.hovered.empty() ? nullptr : ps.hovered.front().get();
    for (size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        auto* h = dynamic_cast<I*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        // A standard exception is logged here and the loop goes on, so the remaining components
        // still get the event.
        try {
            fn(*h, d);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("UI pointer handler on '") + target->name() + "': " + e.what());
        }
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& list, SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
}

// Moves the hover chain to `target` and its ancestors: exits for objects left (deepest first),
// then enters for objects newly entered (deepest first).
void UpdateHover(PointerState& ps, SceneObject* target) {
    auto& chain = S().chain;
    chain.clear();
    for (SceneObject* o = target; o; o = o->parent()) chain.emplace_back(o);
    // Exits run while ps.hovered still holds the old chain. Moving from A to its sibling B under
    // P, the chains are A, P and B, P: A gets an exit, B an enter, and P neither.
    for (size_t i = 0; i < ps.hovered.size(); ++i) {
        SceneObject* o = ps.hovered[i].get();
        if (o && !Contains(chain, o))
            Execute<IPointerExitHandler>(o, ps, [](IPointerExitHandler& h, auto& d) { h.OnPointerExit(d); });
    }
    std::vector<Ref<SceneObject>> previous;  // only built when something is entered (rare)
    bool entering = std::any_of(chain.begin(), chain.end(), [&](const Ref<SceneObject>& r) {
        return !Contains(ps.hovered, r.get());
    });
    if (entering) previous = ps.hovered;
    // Replaced before the enters run, so that pointerEnter names the new deepest object; the copy
    // in previous tells which objects are new.
    ps.hovered.assign(chain.begin(), chain.end());
    if (!entering) return;
    for (size_t i = 0; i < ps.hovered.size(); ++i) {
        SceneObject* o = ps.hovered[i].get();
        if (o && !Contains(previous, o))
            Execute<IPointerEnterHandler>(o, ps, [](IPointerEnterHandler& h, auto& d) { h.OnPointerEnter(d); });
    }
}

SceneObject* HitObject(Vector2 p) {
    Graphic* g = EventSystem::Raycast(p);
    return g ? g->sceneObject() : nullptr;
}

void Press(PointerState& ps, SceneObject* hit) {
    PointerEventData& d = ps.data;
    d.pressPosition = d.position;
    d.delta = {};
    d.dragging = false;
    ps.pressed = true;
    ps.eligibleForClick = true;
    ps.rawPress = hit;
    SceneObject* down = FindHandler<IPointerDownHandler>(hit);
    // Without a down handler the nearest click handler is remembered instead, so that Release can
    // still match it.
    ps.press = down ? down : FindHandler<IPointerClickHandler>(hit);
    ps.drag = FindHandler<IDragHandler>(hit);
    // Called last, so the handler already sees the new press and drag objects in its event data.
    Execute<IPointerDownHandler>(down, ps, [](IPointerDownHandler& h, auto& e) { h.OnPointerDown(e); });
}

// Sends up, click, end of drag and hover exits in that order. The press and drag fields are
// cleared only after the first three, because Execute reads its targets and event data from them.
void Release(PointerState& ps, SceneObject* hit, bool allowClick) {
    Execute<IPointerUpHandler>(ps.press.get(), ps, [](IPointerUpHandler& h, auto& e) { h.OnPointerUp(e); });
    SceneObject* clickHandler = FindHandler<IPointerClickHandler>(hit);
    // The nearest click handler under the release point must be the object stored by Press. If a
    // child with only a down handler took the press, a click handler on its parent gets no click.
    if (allowClick && ps.eligibleForClick && ps.press && ps.press.get() == clickHandler)
        Execute<IPointerClickHandler>(clickHandler, ps, [](IPointerClickHandler& h, auto& e) { h.OnPointerClick(e); });
    if (ps.data.dragging)
        Execute<IEndDragHandler>(ps.drag.get(), ps, [](IEndDragHandler& h, auto& e) { h.OnEndDrag(e); });
    ps.data.dragging = false;
    ps.pressed = false;
    ps.eligibleForClick = false;
    ps.press = ps.rawPress = ps.drag = nullptr;
    UpdateHover(ps, nullptr);
}

void ProcessDrag(PointerState& ps) {
    PointerEventData& d = ps.data;
    if (!ps.pressed || !ps.drag) return;
    bool began = false;
    if (!d.dragging) {
        float t = EventSystem::dragThreshold();
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag starts.
        if ((d.position - d.pressPosition).sqrMagnitude() < t * t) return;
        Execute<IBeginDragHandler>(ps.drag.get(), ps, [](IBeginDragHandler& h, auto& e) { h.OnBeginDrag(e); });
        d.dragging = true;
        began = true;
        // Another object took the drag: the press ends without a click.
        if (ps.press.get() != ps.drag.get()) {
            Execute<IPointerUpHandler>(ps.press.get(), ps, [](IPointerUpHandler& h, auto& e) { h.OnPointerUp(e); });
            ps.eligibleForClick = false;
            ps.press = ps.rawPress = nullptr;
        }
    }
    // The frame that starts a drag sends OnDrag after OnBeginDrag; later frames send it only if
    // the pointer moved.
    if (began || d.delta != Vector2::zero())
        Execute<IDragHandler>(ps.drag.get(), ps, [](IDragHandler& h, auto& e) { h.OnDrag(e); });
}

PointerState& StateFor(int id) {
    auto& list = S().pointers;
    for (auto& ps : list)
        if (ps.id == id) return ps;
    // Adding an entry can reallocate the vector, so a reference returned earlier must not be used
    // after a call that adds one.
    list.emplace_back();
    list.back().id = id;
    list.back().data.pointerId = id;
    list.back().hovered.reserve(32);
    return list.back();
}

// A pointer lost during a press still sends up, end of drag and exits, so handlers can reset, but
// never a click.
void Cancel(PointerState& ps) {
    if (ps.pressed) Release(ps, nullptr, false);
    else UpdateHover(ps, nullptr);
}

void UpdatePointer(PointerState& ps, const Pointer& p) {
    PointerEventData& d = ps.data;
    d.position = p.position;
    d.delta = p.position - ps.lastPosition;
    d.button = PointerButton::Left;
    SceneObject* hit = HitObject(p.position);
    // Down and up are tested separately, so a tap that starts and ends within one frame gets both
    // Press and Release. Hover is updated first so that enter comes before down.
    if (p.downThisFrame) {
        UpdateHover(ps, hit);
        Press(ps, hit);
    }
    if (p.upThisFrame) {
        if (ps.pressed) Release(ps, hit, true);
        else UpdateHover(ps, nullptr);
    } else {
        UpdateHover(ps, hit);
        ProcessDrag(ps);
    }
    ps.lastPosition = p.position;
}

const bool s_installed = [] {
    Runtime::AddSystem(Phase::PreUpdate, 0, &EventSystem::Process);
    Runtime::AddShutdownHook(&EventSystem::Reset);
    return true;
}();

}  // namespace

// The density factor never drops below 1: 320 dpi doubles the threshold, while 96 dpi leaves it as
// set.
float EventSystem::dragThreshold() { return float(s_pixelDragThreshold) * std::max(1.0f, Screen::dpi() / 160.0f); }

void EventSystem::LayoutCanvases() {
    for (Canvas* c : Canvas::active())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->ApplyScreenLayout();
}

void EventSystem::Process() {
    // Done before the hit tests so that they see rectangles laid out for this frame.
    LayoutCanvases();
    State& s = S();
    const auto& pointers = Input::pointers();
    bool touching = std::any_of(pointers.begin(), pointers.end(), [](const Pointer& p) { return p.isTouch; });
    for (auto& ps : s.pointers) ps.seen = false;
    for (const Pointer& p : pointers) {
        // A skipped pointer keeps seen false, so if it had a state, that state is cancelled below.
        if (touching && !p.isTouch) continue;
        PointerState& ps = StateFor(p.id);
        ps.seen = true;
        UpdatePointer(ps, p);
        if (p.upThisFrame) ps.seen = false;  // released: forget it below
    }
    // Pointers that are gone (released, or the mouse while a touch is present).
    for (auto& ps : s.pointers)
        if (!ps.seen) Cancel(ps);
    std::erase_if(s.pointers, [](const PointerState& ps) { return !ps.seen; });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // A tracked pointer is answered from its hover chain without a raycast. An empty front
    // reference counts as not over anything. An id without a state yet falls through to a raycast.
    for (auto& ps : S().pointers)
        if (ps.id == pointerId) return !ps.hovered.empty() && ps.hovered.front();
    for (const Pointer& p : Input::pointers())
        if (p.id == pointerId) return Raycast(p.position) != nullptr;
    return false;
}

// Drops the states without sending up or exit calls.
void EventSystem::Reset() { S().pointers.clear(); }

}  // namespace Engine
