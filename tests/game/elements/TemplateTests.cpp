// Every element template loads cleanly: its components, fields, references and sprites are all
// found, and it runs a moment without a complaint.
#include "tests/game/elements/ElementFixture.h"

namespace {

class ElementTemplates : public TestSupport::ElementFixture {};

TEST_F(ElementTemplates, EachLoadsAndRunsWithoutAnError) {
    for (const char* name : {"ice", "bounce_pad", "crate_breakable", "moving_platform", "fan", "portals",
                             "seesaw", "hinged_plank", "spinner"}) {
        SCOPED_TRACE(name);
        TestSupport::LogCapture log;
        Engine::SceneObject* element = SpawnAt(std::string("elements/") + name, 0, 0);
        Release();
        RunFor(0.5);
        EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
        for (const auto& [type, line] : log.lines) ADD_FAILURE() << line;
        Engine::Object::DestroyImmediate(element);
        Step();
    }
}

}  // namespace
