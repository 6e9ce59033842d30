/*
 * Checks how a JSON description becomes a picture, first by painting it directly and then by
 * loading it as a content sprite. The painting tests parse a literal, paint it and sample a few
 * pixels whose colour follows from the geometry, with no engine set up. The loading tests run on
 * the engine fixture, because they go through Resources and read the captured log. There a
 * description that cannot be used still gives a sprite, the placeholder, and the fault shows as
 * one error line.
 */
#include <gtest/gtest.h>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/SpriteShapes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TempContent.h"

namespace {

using Json = nlohmann::json;

// A refused description fails the test with the painter's reason and yields an empty picture.
// EXPECT is used because ASSERT cannot return from a function that gives back a value.
Engine::SpritePicture Paint(const char* text) {
    std::string error;
    auto pic = Engine::PaintSpriteShapes(Json::parse(text), error);
    EXPECT_TRUE(pic) << error;
    return pic ? *pic : Engine::SpritePicture{};
}

TEST(SpriteShapes, CircleFillsItsCentreAndLeavesCornersClear) {
    auto pic = Paint(R"({"size": [64, 64], "pixelsPerUnit": 32, "shapes": [
        {"shape": "circle", "center": [32, 32], "radius": 30, "color": "#FF0000",
         "outline": "#0000FF", "outlineWidth": 4}]})");
    ASSERT_TRUE(pic.texture);
    const auto& t = *pic.texture;
    EXPECT_EQ(t.GetPixel(32, 32), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);
    EXPECT_EQ(t.GetPixel(63, 63).a, 0);
    // About 28 from the centre, so within the radius of 30 but in the part where the blue outline
    // replaces the red fill.
    EXPECT_EQ(t.GetPixel(32, 60), (Engine::Color32{0, 0, 255, 255}));  // inside the outline band
    EXPECT_FLOAT_EQ(pic.pixelsPerUnit, 32);
}

TEST(SpriteShapes, StripesAlternateInsideTheirShapeOnly) {
    auto pic = Paint(R"({"size": [40, 20], "shapes": [
        {"shape": "stripes", "within": {"shape": "rect", "rect": [0, 0, 40, 10]}, "width": 10,
         "colors": ["#FF0000", "#00FF00"]}]})");
    const auto& t = *pic.texture;
    // Stripes are 10 wide and the two colours repeat every 20: x 5 is in the first, 15 in the
    // second, and 25 in the third, which is red again.
    EXPECT_EQ(t.GetPixel(5, 5), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel(15, 5), (Engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixel(25, 5), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel(5, 15).a, 0);  // above the rect
}

TEST(SpriteShapes, PolygonCoversItsInsideOnly) {
    auto pic = Paint(R"({"size": [20, 20], "shapes": [
        {"shape": "polygon", "points": [[0, 0], [20, 0], [0, 20]], "color": [0, 0, 1]}]})");
    // The slanted edge runs along x + y = 20: (3, 3) adds up to 6 and is inside, (17, 17) to 34
    // and is outside.
    EXPECT_EQ(pic.texture->GetPixel(3, 3), (Engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(pic.texture->GetPixel(17, 17).a, 0);
}

TEST(SpriteShapes, BadDescriptionsAreRefusedWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shapes": []})", "size"},
        {R"({"size": [99999, 4], "shapes": []})", "size"},
        {R"({"size": [4, 4], "shapes": [{"shape": "blob", "color": "#FFF"}]})", "unknown shape 'blob'"},
        {R"({"size": [4, 4], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1}]})", "color"},
        {R"({"size": [4, 4], "shapes": [{"shape": "circle", "center": [1], "radius": 1, "color": "#FFF"}]})",
         "center"},
    };
    for (auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(Engine::PaintSpriteShapes(Json::parse(text), error)) << text;
        // Looks for a fragment, so the wording around the named member may change.
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

class SpriteLoading : public TestSupport::EngineFixture {};

TEST_F(SpriteLoading, ContentSpriteLoadsAsDescribed) {
    auto* s = Engine::Resources::Load<Engine::Sprite>("sprites/circle");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->isPlaceholder());
    EXPECT_EQ(s->rect(), Engine::Rect(0, 0, 128, 128));
    Engine::Bounds b = s->bounds();
    // 128 pixels across one unit; the centre at 0 puts the pivot in the middle of the width.
    EXPECT_FLOAT_EQ(b.size().x, 1);
    EXPECT_FLOAT_EQ(b.center.x, 0);
}

TEST_F(SpriteLoading, MissingDescriptionGivesPlaceholderAndOneLogLine) {
    TestSupport::LogCapture log;
    auto* a = Engine::Resources::Load<Engine::Sprite>("sprites/no-such-sprite");
    auto* b = Engine::Resources::Load<Engine::Sprite>("sprites/no-such-sprite");
    ASSERT_NE(a, nullptr);
    // The second load gives back the same placeholder, which is why the log below still holds one
    // error.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("no-such-sprite"));
    // Magenta and black checker, fully opaque.
    auto* t = a->texture().get();
    EXPECT_EQ(t->GetPixel(0, 0), (Engine::Color32{255, 0, 255, 255}));
    EXPECT_EQ(t->GetPixel(8, 0), (Engine::Color32{0, 0, 0, 255}));
}

}  // namespace

// What stands in a sprite description's place (a FIFO, /dev/zero, a folder, a file past the cap)
// is refused before it is read: the placeholder, and one line naming the file.
TEST_F(SpriteLoading, ASpecialFileInPlaceOfADescriptionGivesThePlaceholder) {
    TestSupport::TempContent content;
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        // The kind is part of the sprite's name, as a repeated load of one name would return the
        // earlier placeholder and log nothing.
        std::string name = TestSupport::SpecialName(kind);
        SCOPED_TRACE(name);
        TestSupport::SpecialFile special(kind, Engine::Resources::ContentPath("sprites/" + name + ".json"),
                                         Engine::ContentLoader::kMaxFileBytes,
                                         R"({"size": [4, 4], "shapes": []})");
        TestSupport::LogCapture log;
        auto* sprite = Engine::Resources::Load<Engine::Sprite>("sprites/" + name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isPlaceholder());
        EXPECT_EQ(log.Count(Engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(special.path().string()));
    }
}
