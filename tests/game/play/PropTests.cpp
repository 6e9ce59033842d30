// Movable props: a held prop waits in the air like the dog until the line is released; a free one
// falls at once.
#include "engine/core/objects/SceneObject.h"
#include "tests/game/play/PlayFixture.h"

using namespace Game;
using KilnFramework::Runtime::StaticBus;

namespace {

class Props : public TestSupport::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        MakeCamera();
    }
};

TEST_F(Props, AHeldPropWaitsForTheLineWhileAFreeOneFallsAtOnce) {
    for (const char* prop : {"elements/crate", "elements/ball", "elements/plank"}) {
        SCOPED_TRACE(prop);
        auto* held = SpawnAt(prop, -1, 2, R"(, "components": [{"type": "Game.HeldProp"}])");
        auto* free = SpawnAt(prop, 1, 2);
        RunFor(0.5);
        EXPECT_FLOAT_EQ(held->transform()->position().y, 2.0f);
        EXPECT_LT(free->transform()->position().y, 1.0f);
        StaticBus<EventDrawComplete>::Post();
        RunFor(0.5);
        EXPECT_LT(held->transform()->position().y, 1.0f);
        Engine::Object::DestroyImmediate(held);
        Engine::Object::DestroyImmediate(free);
        Step();
    }
}

}  // namespace
