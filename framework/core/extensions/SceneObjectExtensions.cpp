/*
 * Helpers for copied scene objects and for whole child hierarchies. The child operations on
 * destruction and activation hand over to TransformExtensions through the object's transform,
 * while the layer and bounds operations do their own traversal or query here.
 */
#include "framework/core/extensions/SceneObjectExtensions.h"

#include "engine/core/logging/Log.h"
#include "engine/render/components/Renderer.h"
#include "engine/ui/layout/RectTransform.h"
#include "framework/core/extensions/TransformExtensions.h"

namespace KilnFramework::Runtime {

// Matches by index, so the copy must hold its components in the original's order. Null means the
// original is not listed on its own object or the copy has too few components.
Engine::Component* SceneObjectExtensions::Counterpart(const Engine::Component* original, SceneObject* copy) {
    const auto& mine = original->sceneObject()->components();
    for (size_t i = 0; i < mine.size(); ++i)
        if (mine[i].get() == original)
            return i < copy->components().size() ? copy->components()[i].get() : nullptr;
    return nullptr;
}

void SceneObjectExtensions::PlaceRelativeLocal(Transform* copy, const Transform* original) {
    copy->localPosition(original->position());
    copy->localScale(original->localScale());
}

// The implicit upcast needs the complete RectTransform type, included above.
Engine::Transform* SceneObjectExtensions::ParentTransform(Engine::RectTransform* parent) {
    return parent;
}

void SceneObjectExtensions::FitToParent(SceneObject* copy) {
    Transform* t = copy->transform();
    t->localScale(Vector3(1, 1, 1));
    t->localPosition(Vector3());
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    // Scale and position are already reset by now, even for a copy without a rectangle.
    if (!rect) {
        Engine::Debug::LogError("CreateFitUI: '" + copy->name() + "' has no UI rectangle to stretch");
        return;
    }
    // Anchors at the parent's opposite corners with zero offsets make the rectangle fill the
    // parent.
    rect->anchorMin(Engine::Vector2(0, 0));
    rect->anchorMax(Engine::Vector2(1, 1));
    rect->offsetMin(Engine::Vector2(0, 0));
    rect->offsetMax(Engine::Vector2(0, 0));
}

void SceneObjectExtensions::DestroyChildren(SceneObject* object) {
    TransformExtensions::DestroyChildren(object->transform());
}

void SceneObjectExtensions::DestroyChildrenImmediate(SceneObject* object) {
    TransformExtensions::DestroyChildrenImmediate(object->transform());
}

void SceneObjectExtensions::SetActiveChildren(SceneObject* object, bool active) {
    TransformExtensions::SetActiveChildren(object->transform(), active);
}

void SceneObjectExtensions::SetLayerRecursively(SceneObject* object, int layer) {
    object->layer(layer);
    // An inactive child is skipped with its whole subtree, active descendants included; the
    // starting object is set regardless.
    for (auto& child : object->children())
        if (child->activeSelf()) SetLayerRecursively(child.get(), layer);
}

Engine::Bounds SceneObjectExtensions::CalculateBounds(const SceneObject* object) {
    std::vector<Engine::Renderer*> renderers;
    object->GetComponentsInChildren<Engine::Renderer>(renderers);
    if (renderers.empty()) return Engine::Bounds();
    // Starting from a real box keeps the origin out: a lone box spanning 4 to 6 would otherwise
    // grow to 0 to 6.
    Engine::Bounds box = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i) box.Encapsulate(renderers[i]->bounds());
    return box;
}

}  // namespace KilnFramework::Runtime
