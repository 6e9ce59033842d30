/*
 * Counts clicks on the button beside it and rewrites the label after each one; the count lives
 * only as long as the component.
 */
#include "app/demo/ClickCounter.h"

#include "engine/core/objects/SceneObject.h"

ENGINE_REGISTER_TYPE(Demo::ClickCounter, "Demo.ClickCounter")

namespace Demo {

void ClickCounter::Awake() {
    if (auto* b = GetComponent<Engine::Button>()) b->onClick().AddListener({this, &ClickCounter::Button_OnClick});
    // Shows the zero count before the first click.
    Show();
}

void ClickCounter::OnDestroy() {
    if (auto* b = GetComponent<Engine::Button>()) b->onClick().RemoveListener({this, &ClickCounter::Button_OnClick});
}

void ClickCounter::Button_OnClick() {
    ++_clicks;
    Show();
}

void ClickCounter::Show() {
    // The format is a plain prefix: the number is appended, no placeholder is replaced.
    if (_label) _label->text(_format + std::to_string(_clicks));
}

}  // namespace Demo
