/*
 * Carries out the shortcuts declared in the header. Each setter and translation is given an
 * accessor pair, reads the whole vector through it, changes the wanted components and writes the
 * vector back once. Destroying and activating children walks the live child list by index from the
 * end, while GetChildren hands out a copy that sorting can reorder.
 */
#include "framework/core/extensions/TransformExtensions.h"

#include "engine/core/objects/SceneObject.h"

namespace KilnFramework::Runtime {

using Engine::Vector3;

// The lambdas capture nothing, which lets them convert to the plain function pointers of Access.
const TransformExtensions::Access TransformExtensions::Pos{[](const Transform* t) { return t->position(); },
                                                           [](Transform* t, Vector3 v) { t->position(v); }};
const TransformExtensions::Access TransformExtensions::LocalPos{
    [](const Transform* t) { return t->localPosition(); },
    [](Transform* t, Vector3 v) { t->localPosition(v); }};
const TransformExtensions::Access TransformExtensions::Scale{
    [](const Transform* t) { return t->localScale(); }, [](Transform* t, Vector3 v) { t->localScale(v); }};
const TransformExtensions::Access TransformExtensions::Euler{
    [](const Transform* t) { return t->eulerAngles(); }, [](Transform* t, Vector3 v) { t->eulerAngles(v); }};
const TransformExtensions::Access TransformExtensions::LocalEuler{
    [](const Transform* t) { return t->localEulerAngles(); },
    [](Transform* t, Vector3 v) { t->localEulerAngles(v); }};

void TransformExtensions::Set(Transform* t, const Access* a, Maybe x, Maybe y, Maybe z) {
    // Components without a value keep what get reported, so (1, 2, 3) with only y = 5 is written
    // back as (1, 5, 3).
    Vector3 v = a->get(t);
    if (x.has) v.x = x.value;
    if (y.has) v.y = y.value;
    if (z.has) v.z = z.value;
    a->set(t, v);
}

void TransformExtensions::Add(Transform* t, const Access* a, Vector3 delta) {
    a->set(t, a->get(t) + delta);
}

void TransformExtensions::Multiply(Transform* t, Vector3 f) {
    Vector3 s = t->localScale();
    t->localScale({s.x * f.x, s.y * f.y, s.z * f.z});
}

std::vector<Engine::Transform*> TransformExtensions::GetChildren(const Transform* t) {
    std::vector<Transform*> out;
    out.reserve(static_cast<size_t>(t->childCount()));
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
    return out;
}

void TransformExtensions::SortAlphabetically(Transform* t) {
    // Names compare with std::string's operator<, so case counts and "Item10" comes before
    // "Item2".
    Sort(t, [](Transform* c) -> const std::string& { return c->sceneObject()->name(); });
}

void TransformExtensions::DestroyChildren(Transform* t) {
    for (int i = t->childCount(); i-- > 0;) Engine::Object::Destroy(t->GetChild(i)->sceneObject());
}

void TransformExtensions::DestroyChildrenImmediate(Transform* t) {
    // Counting down keeps the indices still to visit valid even if a child leaves the list during
    // the call.
    for (int i = t->childCount(); i-- > 0;) Engine::Object::DestroyImmediate(t->GetChild(i)->sceneObject());
}

void TransformExtensions::SetActiveChildren(Transform* t, bool active) {
    for (int i = t->childCount(); i-- > 0;) t->GetChild(i)->sceneObject()->SetActive(active);
}

}  // namespace KilnFramework::Runtime
