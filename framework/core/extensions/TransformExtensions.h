/*
 * Gives transforms short setters, translations, scalings and turns for single components or groups
 * of them, plus operations on their children. The setters and translations are thin calls: they
 * name a vector by passing an accessor such as Pos or Euler, and the private Set or Add does the
 * read, change and write. Scalings go through Multiply, and the RotateAround turns go to the
 * transform's own Rotate. Sort and RecursiveAction work from the list GetChildren returns, so a
 * change in the live child order does not disturb their loops.
 */
#pragma once
// Shortcuts on transforms. A suffix names the components set or changed; the others keep their
// values. World setters act on position / eulerAngles, local ones on localPosition /
// localEulerAngles; scales are always local. Child operations act on the direct children; the
// destroy and activate ones go last child first. Main thread.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/objects/Transform.h"

namespace KilnFramework::Runtime {

struct TransformExtensions {
    using Transform = Engine::Transform;

    // An empty {} leaves that component alone, while 0 is a real value: SetX(t, 0) on (1, 2, 3)
    // gives (0, 2, 3).
    static void SetX(Transform* t, float x) { Set(t, &Pos, x, {}, {}); }
    static void SetY(Transform* t, float y) { Set(t, &Pos, {}, y, {}); }
    static void SetZ(Transform* t, float z) { Set(t, &Pos, {}, {}, z); }
    static void SetXY(Transform* t, float x, float y) { Set(t, &Pos, x, y, {}); }
    static void SetXZ(Transform* t, float x, float z) { Set(t, &Pos, x, {}, z); }
    static void SetYZ(Transform* t, float y, float z) { Set(t, &Pos, {}, y, z); }
    static void SetXYZ(Transform* t, float x, float y, float z) { Set(t, &Pos, x, y, z); }

    // These differ from the world setters above only in the accessor, so the values are in the
    // parent's space.
    static void SetLocalX(Transform* t, float x) { Set(t, &LocalPos, x, {}, {}); }
    static void SetLocalY(Transform* t, float y) { Set(t, &LocalPos, {}, y, {}); }
    static void SetLocalZ(Transform* t, float z) { Set(t, &LocalPos, {}, {}, z); }
    static void SetLocalXY(Transform* t, float x, float y) { Set(t, &LocalPos, x, y, {}); }
    static void SetLocalXZ(Transform* t, float x, float z) { Set(t, &LocalPos, x, {}, z); }
    static void SetLocalYZ(Transform* t, float y, float z) { Set(t, &LocalPos, {}, y, z); }
    static void SetLocalXYZ(Transform* t, float x, float y, float z) { Set(t, &LocalPos, x, y, z); }

    // The offset is added to the world position, so it runs along the world axes however the
    // transform is turned.
    static void TranslateX(Transform* t, float x) { Add(t, &Pos, {x, 0, 0}); }
    static void TranslateY(Transform* t, float y) { Add(t, &Pos, {0, y, 0}); }
    static void TranslateZ(Transform* t, float z) { Add(t, &Pos, {0, 0, z}); }
    static void TranslateXY(Transform* t, float x, float y) { Add(t, &Pos, {x, y, 0}); }
    static void TranslateXZ(Transform* t, float x, float z) { Add(t, &Pos, {x, 0, z}); }
    static void TranslateYZ(Transform* t, float y, float z) { Add(t, &Pos, {0, y, z}); }
    static void TranslateXYZ(Transform* t, float x, float y, float z) { Add(t, &Pos, {x, y, z}); }

    // Here the offset runs along the parent's axes, not the transform's own.
    static void TranslateLocalX(Transform* t, float x) { Add(t, &LocalPos, {x, 0, 0}); }
    static void TranslateLocalY(Transform* t, float y) { Add(t, &LocalPos, {0, y, 0}); }
    static void TranslateLocalZ(Transform* t, float z) { Add(t, &LocalPos, {0, 0, z}); }
    static void TranslateLocalXY(Transform* t, float x, float y) { Add(t, &LocalPos, {x, y, 0}); }
    static void TranslateLocalXZ(Transform* t, float x, float z) { Add(t, &LocalPos, {x, 0, z}); }
    static void TranslateLocalYZ(Transform* t, float y, float z) { Add(t, &LocalPos, {0, y, z}); }
    static void TranslateLocalXYZ(Transform* t, float x, float y, float z) { Add(t, &LocalPos, {x, y, z}); }

    static void SetScaleX(Transform* t, float x) { Set(t, &Scale, x, {}, {}); }
    static void SetScaleY(Transform* t, float y) { Set(t, &Scale, {}, y, {}); }
    static void SetScaleZ(Transform* t, float z) { Set(t, &Scale, {}, {}, z); }
    static void SetScaleXY(Transform* t, float x, float y) { Set(t, &Scale, x, y, {}); }
    // One number for two axes; z keeps its value, unlike in the single-number SetScale.
    static void SetScaleXY(Transform* t, float xy) { Set(t, &Scale, xy, xy, {}); }
    static void SetScaleXZ(Transform* t, float x, float z) { Set(t, &Scale, x, {}, z); }
    static void SetScaleYZ(Transform* t, float y, float z) { Set(t, &Scale, {}, y, z); }
    static void SetScale(Transform* t, float x, float y, float z) { Set(t, &Scale, x, y, z); }
    static void SetScale(Transform* t, float scale) { Set(t, &Scale, scale, scale, scale); }

    // A factor of 1 leaves an axis as it is: ScaleByX(t, 2) on (3, 4, 5) gives (6, 4, 5). A factor
    // of 0 can't be undone by a later one, as the product stays 0.
    static void ScaleByX(Transform* t, float x) { Multiply(t, {x, 1, 1}); }
    static void ScaleByY(Transform* t, float y) { Multiply(t, {1, y, 1}); }
    static void ScaleByZ(Transform* t, float z) { Multiply(t, {1, 1, z}); }
    static void ScaleByXY(Transform* t, float x, float y) { Multiply(t, {x, y, 1}); }
    static void ScaleByXZ(Transform* t, float x, float z) { Multiply(t, {x, 1, z}); }
    static void ScaleByYZ(Transform* t, float y, float z) { Multiply(t, {1, y, z}); }
    static void ScaleByXYZ(Transform* t, float x, float y, float z) { Multiply(t, {x, y, z}); }
    static void ScaleByXY(Transform* t, float r) { Multiply(t, {r, r, 1}); }
    static void ScaleByXZ(Transform* t, float r) { Multiply(t, {r, 1, r}); }
    static void ScaleByYZ(Transform* t, float r) { Multiply(t, {1, r, r}); }
    static void ScaleByXYZ(Transform* t, float r) { Multiply(t, {r, r, r}); }

    // Turns by the angle about that axis of the transform's own space.
    static void RotateAroundX(Transform* t, float angle) { t->Rotate(Engine::Vector3(angle, 0, 0)); }
    static void RotateAroundY(Transform* t, float angle) { t->Rotate(Engine::Vector3(0, angle, 0)); }
    static void RotateAroundZ(Transform* t, float angle) { t->Rotate(Engine::Vector3(0, 0, angle)); }

    // The other two angles are written back as eulerAngles reports them at that moment. Unlike
    // RotateAroundX, this sets an angle instead of adding a turn.
    static void SetRotationX(Transform* t, float x) { Set(t, &Euler, x, {}, {}); }
    static void SetRotationY(Transform* t, float y) { Set(t, &Euler, {}, y, {}); }
    static void SetRotationZ(Transform* t, float z) { Set(t, &Euler, {}, {}, z); }
    static void SetLocalRotationX(Transform* t, float x) { Set(t, &LocalEuler, x, {}, {}); }
    static void SetLocalRotationY(Transform* t, float y) { Set(t, &LocalEuler, {}, y, {}); }
    static void SetLocalRotationZ(Transform* t, float z) { Set(t, &LocalEuler, {}, {}, z); }

    // A new list of the direct children in sibling order.
    static std::vector<Transform*> GetChildren(const Transform* t);
    // Orders the children by key, ascending and stable, and gives them sibling indices 0, 1, ...
    template <class Key>
    static void Sort(Transform* t, Key key) {
        // Works on a copy because SetSiblingIndex reorders the live list during the loop below.
        std::vector<Transform*> children = GetChildren(t);
        // The key is called twice per comparison, so it should be cheap and give the same answer
        // throughout the sort.
        std::stable_sort(children.begin(), children.end(),
                         [&](Transform* a, Transform* b) { return key(a) < key(b); });
        // Ascending order matters: once index i is given out, places 0 to i are settled and later
        // moves only touch what follows.
        for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
    }
    static void SortAlphabetically(Transform* t);
    static void DestroyChildren(Transform* t);
    static void DestroyChildrenImmediate(Transform* t);
    static void SetActiveChildren(Transform* t, bool active);
    // The action on the target, then on every descendant, depth first in sibling order.
    template <class Action>
    static void RecursiveAction(Transform* target, Action&& action) {
        action(target);
        // The children are listed after the action ran on the target, so ones it added there are
        // visited too. The list holds raw pointers, so the action must not free a sibling still
        // waiting. The action is passed on as an lvalue, so one object serves the whole walk and
        // may gather state.
        for (Transform* child : GetChildren(target)) RecursiveAction(child, action);
    }

private:
    // A component accessor: reads and writes one vector of a transform.
    struct Access {
        // set must write the same vector that get reads, or Set and Add would mix two quantities.
        Engine::Vector3 (*get)(const Transform*);
        void (*set)(Transform*, Engine::Vector3);
    };
    static const Access Pos, LocalPos, Scale, Euler, LocalEuler;

    // An optional float that tells a component left out from one set to 0. The implicit
    // constructor lets the setters pass plain floats next to {}.
    struct Maybe {
        Maybe() = default;
        Maybe(float v) : has(true), value(v) {}
        bool has = false;
        float value = 0;
    };
    static void Set(Transform* t, const Access* a, Maybe x, Maybe y, Maybe z);
    static void Add(Transform* t, const Access* a, Engine::Vector3 delta);
    static void Multiply(Transform* t, Engine::Vector3 factors);
};

}  // namespace KilnFramework::Runtime
