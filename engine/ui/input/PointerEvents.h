#pragma once
// What the event system tells UI components about a pointer, and the interfaces through which
// they hear it. A component receives an event by implementing the interface; the event goes to
// the nearest object, from the one under the pointer up through its ancestors, that has an
// enabled component implementing it, and to every such component on that object. Enter and exit
// go to each object of the hovered chain that the pointer entered or left. Main thread; the
// data is valid for the duration of the call only.
#include "engine/core/math/Vector.h"

namespace Engine {

class SceneObject;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    int pointerId = -1;               // -1 the mouse, touches their own ids
    PointerButton button = PointerButton::Left;
    Vector2 position;                 // pixels from the bottom-left of the screen
    Vector2 pressPosition;            // where the pointer went down
    Vector2 delta;                    // movement since the last update
    bool dragging = false;
    SceneObject* pointerEnter = nullptr;   // the object under the pointer (raycast hit)
    SceneObject* pointerPress = nullptr;   // the object that took the press
    SceneObject* pointerDrag = nullptr;    // the object that takes the drag
    SceneObject* rawPointerPress = nullptr;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace Engine
