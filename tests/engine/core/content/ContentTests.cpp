/*
 * Writes JSON into a temporary content folder and checks what the loader makes of it: templates
 * and their copies, settings assets and scenes. Resources resolves names against that folder,
 * fills components through their registered types, and remembers both what loaded and what failed.
 * Recorder components carry the fields to compare and write their hooks to HookLog, which the
 * tests share and SetUp clears. Bad input has to cost a known number of log lines naming the file,
 * and the usable rest of a readable template still loads.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include "engine/core/content/ContentLoader.h"
#include "engine/core/content/Resources.h"
#include "engine/core/content/SettingsAsset.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/core/objects/Instantiate.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SpecialFiles.h"

using namespace Engine;
using TestSupport::Recorder;

namespace {
// A settings asset with one reflected field, found in JSON as _speed. The name it is registered
// under has to match the file's "type": Tests.Other in its place gives no asset.
class EngineTuning : public SettingsAsset {
public:
    static void Reflect(TypeBuilder<EngineTuning>& t) { t.Field("_speed", &EngineTuning::_speed); }
    float _speed = 0;
};

// Gives each test its own content folder. The engine is set up after the folder is switched and
// torn down before it is switched back, so it doesn't see the folder change under it.
class ContentTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pawlo-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise mix its files in.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "templates");
        std::filesystem::create_directories(dir / "scenes");
        saved = Resources::contentDir();
        Resources::SetContentDir(dir.string());
        EngineFixture::SetUp();
        // Cleared last, so hooks run during set-up don't count in a test's log.
        TestSupport::HookLog().clear();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Resources::SetContentDir(saved);
        std::filesystem::remove_all(dir);
    }
    // Opening a stream creates no folders: rel has to lie in templates, scenes or one the test
    // made. The temporary stream closes at the end of the statement, so the file is complete
    // before it is loaded.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
    std::filesystem::path dir;
    std::string saved;
};

}  // namespace
ENGINE_REGISTER_TYPE(EngineTuning, "Tests.EngineTuning")
namespace {

const char* kPair = R"({
  "name": "Pair",
  "components": [ { "type": "Tests.Recorder", "tagName": "root", "other": {"ref": "Kid"},
                    "peer": {"ref": "Kid"}, "numbers": [1, 2, 3] } ],
  "children": [ { "name": "Kid", "transform": {"position": [1, 2], "rotation": 90},
                  "components": [ { "type": "Tests.Recorder", "tagName": "kid", "peer": {"ref": ""} } ] } ]
})";
}  // namespace

TEST_F(ContentTest, TemplateFieldsAndReferencesLoad) {
    Write("templates/pair.json", kPair);
    SceneObject* t = Resources::LoadTemplate("pair");
    ASSERT_NE(t, nullptr);
    auto* root = t->GetComponent<Recorder>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tagName, "root");
    EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
    SceneObject* kid = t->transform()->Find("Kid")->sceneObject();
    EXPECT_EQ(root->other.get(), kid);
    // The same reference text gives the object for other and its Recorder for peer: the field's
    // type decides.
    EXPECT_EQ(root->peer.get(), kid->GetComponent<Recorder>());
    // Kid refers back up to the root, so the pair forms a cycle that no order of loading could
    // fill in one pass.
    EXPECT_EQ(kid->GetComponent<Recorder>()->peer.get(), root);
    EXPECT_NEAR(kid->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    // Templates are assets: their hooks never run.
    EXPECT_TRUE(TestSupport::HookLog().empty());
}

// Loaded templates live in a static cache: a process that ends without shutting the engine down
// destroys them after the other statics, the object table among them.
TEST_F(ContentTest, TemplatesStillLoadedAtExitAreDestroyedCleanly) {
    Write("templates/pair.json", kPair);
    // Runs in a child process, where std::exit destroys the statics without a shutdown of the
    // engine. Loading inside the block is what puts the template in that process's cache; a crash
    // on the way out would spoil exit code 0.
    EXPECT_EXIT(
        {
            Resources::LoadTemplate("pair");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ContentTest, InstantiateRemapsReferencesIntoTheCopy) {
    Write("templates/pair.json", kPair);
    SceneObject* t = Resources::LoadTemplate("pair");
    SceneObject* copy = Instantiate(t);
    ASSERT_NE(copy, nullptr);
    auto* root = copy->GetComponent<Recorder>();
    SceneObject* kid = copy->transform()->Find("Kid")->sceneObject();
    EXPECT_EQ(root->other.get(), kid);
    EXPECT_EQ(kid->GetComponent<Recorder>()->peer.get(), root);
    // Without remapping, the copy's root would still point at the template's Kid and the checks
    // above would fail.
    EXPECT_NE(kid, t->transform()->Find("Kid")->sceneObject());
    EXPECT_EQ(root->numbers, (std::vector<int>{1, 2, 3}));
    // A reference outside the copied tree keeps pointing at the original.
    auto* outsider = SceneObject::Create("outsider");
    // Set on the first copy, which then serves as the source: the outsider isn't below it, so
    // there is no counterpart to remap to.
    root->other = outsider;
    SceneObject* second = Instantiate(copy);
    EXPECT_EQ(second->GetComponent<Recorder>()->other.get(), outsider);
}

TEST_F(ContentTest, UnknownTypesAndFieldsAreReportedAndSkipped) {
    Write("templates/odd.json", R"({"name": "Odd", "components": [
        {"type": "Tests.Missing", "x": 1},
        {"type": "Tests.Recorder", "tagName": "ok", "bogus": 3} ]})");
    TestSupport::LogCapture log;
    SceneObject* t = Resources::LoadTemplate("odd");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(t->GetComponent<Recorder>()->tagName, "ok");
    EXPECT_TRUE(log.Contains("odd.json: unknown component type 'Tests.Missing'"));
    EXPECT_TRUE(log.Contains("odd.json: unknown field 'bogus'"));
}

TEST_F(ContentTest, InvalidJsonFailsWithOneLineNamingTheFile) {
    Write("templates/broken.json", "{ \"name\": ");
    TestSupport::LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("broken"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("broken"), nullptr);  // reported once
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("broken.json"));
}

// Content from outside may be hostile: a number no field can hold (1e39 would reach the physics
// engine as infinity), nesting thousands deep, or names full of terminal escapes. Each gives
// bounded, escaped error lines naming the file (and the field), and what can load still does.
TEST_F(ContentTest, HostileContentIsReportedInBoundedLinesNamingTheFileAndField) {
    // As many closings as openings, so the text is well formed and its depth alone is what refuses
    // it.
    std::string deepText;
    for (int i = 0; i < 10000; ++i) deepText += R"({"name": "n", "children": [)";
    deepText += "{}";
    for (int i = 0; i < 10000; ++i) deepText += "]}";
    // Decoded, the type name holds a real escape byte and a newline around 3000 letters. The log
    // line has to spell the first out as \x1b and be cut short.
    const std::string escapes = "\\u001b[31m" + std::string(3000, 'x') + "\\n";  // JSON escapes
    // lines holds a part of each expected log line, in the order they are logged. Two cases go
    // just past a limit: a name of 4097 bytes against 4096, and kMaxValues zeros after a first
    // one.
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        std::vector<std::string> lines;
    } cases[] = {
        {"far",
         R"({"name": "Far", "transform": {"position": [1e39, 2]},
            "components": [{"type": "Tests.Recorder", "tagName": "ok", "numbers": [1, 1e300, 3]}]})",
         true,
         {"far.json: number 1e+39 out of range in Engine.Transform.position",
          "far.json: number 1e+300 out of range in Tests.Recorder.numbers"}},
        {"deep", deepText, false, {"deep.json: not valid JSON (nested deeper than 256 levels)"}},
        {"escapes",
         R"({"name": "E", "components": [{"type": ")" + escapes + R"("}]})",
         true,
         {"escapes.json: unknown component type '\\x1b[31mxxx"}},
        {"long name",  // would be copied into every object made from the template
         R"({"name": ")" + std::string(ContentLoader::kMaxTextBytes + 1, 'n') + R"("})",
         false,
         {"long name.json: not valid JSON (holds a text of 4097 bytes, longer than 4096)"}},
        {"many values", "[0" + [] {
             std::string more;
             for (size_t i = 0; i < ContentLoader::kMaxValues; ++i) more += ",0";
             return more;
         }() + "]",
         false,
         {"many values.json: not valid JSON (holds more than 500000 values)"}},
        {"shapes",
         R"({"name": ["not", "text"], "transform": {"kind": 5},
            "components": [{"type": "Tests.Recorder"}], "overrides": [{"type": "Tests.Recorder", "path": 3}]})",
         true,
         {"shapes.json: 'name' must be a string"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("templates/") + c.name + ".json", c.text);
        TestSupport::LogCapture log;
        SceneObject* t = Resources::LoadTemplate(c.name);
        EXPECT_EQ(t != nullptr, c.loads);
        EXPECT_EQ(log.lines.size(), c.lines.size());
        // A differing count doesn't end the test, so the loop stops at the shorter list.
        for (size_t i = 0; i < std::min(c.lines.size(), log.lines.size()); ++i) {
            const std::string& line = log.lines[i].second;
            EXPECT_NE(line.find(c.lines[i]), std::string::npos) << line.substr(0, 200);
            EXPECT_LT(line.size(), 600u);
            // char may be signed, and the bytes of UTF-8 text above 0x7f are then negative; ch >=
            // 0 keeps them from counting as control characters.
            EXPECT_EQ(std::count_if(line.begin(), line.end(), [](char ch) { return ch >= 0 && ch < 0x20; }),
                      0);
        }
    }
    SceneObject* far = Resources::LoadTemplate("far");
    // One bad coordinate drops the whole position, the good 2 included, while in the list only the
    // bad number turns to 0.
    EXPECT_EQ(far->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(far->GetComponent<Recorder>()->tagName, "ok");
    EXPECT_EQ(far->GetComponent<Recorder>()->numbers, (std::vector<int>{1, 0, 3}));
}

// What stands in a content file's place is refused before a byte is read, with one line naming
// the file: a FIFO neither hangs the load nor is read, /dev/zero does not fill memory.
TEST_F(ContentTest, SpecialFilesInPlaceOfContentAreRefusedNamingTheFile) {
    for (TestSupport::Special kind : TestSupport::AllSpecials()) {
        std::string name = TestSupport::SpecialName(kind);
        SCOPED_TRACE(name);
        TestSupport::SpecialFile special(kind, dir / "templates" / (name + ".json"), ContentLoader::kMaxFileBytes,
                                         R"({"name": "Read"})");
        TestSupport::LogCapture log;
        EXPECT_EQ(Resources::LoadTemplate(name), nullptr);
        // An assert, because the message below reads lines[0], which needs a line to be there.
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains(special.path().string())) << log.lines[0].second;
    }
}

// The text of a template's names and tags is held once, however many copies are made of it (a
// hive makes its bees, a level its dogs), and a copy renamed takes a text of its own.
TEST_F(ContentTest, CopiesOfATemplateShareItsNamesAndTags) {
    // One short of the limit, so the child's name with its b added is exactly at it and still
    // loads.
    const std::string longName(ContentLoader::kMaxTextBytes - 1, 'd');
    Write("templates/dog.json", R"({"name": ")" + longName + R"(", "tag": "Player", "children": [{"name": ")" +
                                    longName + R"(b"}]})");
    SceneObject* dog = Resources::LoadTemplate("dog");
    ASSERT_NE(dog, nullptr);
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 100; ++i) copies.push_back(Instantiate(dog));
    for (SceneObject* copy : copies) {
        // Compares addresses, not letters: equal pointers mean one text held by both.
        EXPECT_EQ(copy->name().data(), dog->name().data());
        EXPECT_EQ(copy->tag().data(), dog->tag().data());
        EXPECT_EQ(copy->transform()->GetChild(0)->sceneObject()->name().data(),
                  dog->transform()->GetChild(0)->sceneObject()->name().data());
    }
    // Renaming one copy mustn't write into the shared text, or the others and the template would
    // change with it.
    copies[0]->name("Rex");
    EXPECT_EQ(copies[0]->name(), "Rex");
    EXPECT_EQ(copies[1]->name(), longName);
    EXPECT_EQ(dog->name(), longName);
}

// A damaged settings asset is read once and remembered, as a template is: one line in the log,
// not one per lookup (a level looks its tuning up thousands of times).
TEST_F(ContentTest, ADamagedSettingsAssetIsReadOnceAndReportedOnce) {
    std::filesystem::create_directories(dir / "resources" / "Settings");
    const char* damaged[] = {"{ \"type\": ", "[1, 2]", R"({"type": "Tests.Other", "_speed": 1})"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i]);
        // A path of its own for each case, since a failure is remembered by path.
        std::string path = "Settings/Damaged" + std::to_string(i);
        Write("resources/" + path + ".json", damaged[i]);
        TestSupport::LogCapture log;
        for (int lookup = 0; lookup < 100; ++lookup) EXPECT_EQ(Resources::Load<EngineTuning>(path), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        // A good file now lies at the same path, but the remembered failure still answers.
        Write("resources/" + path + ".json", R"({"type": "Tests.EngineTuning", "_speed": 2})");
        EXPECT_EQ(Resources::Load<EngineTuning>(path), nullptr);  // not read again in this run
    }
    Write("resources/Settings/Good.json", R"({"type": "Tests.EngineTuning", "_speed": 2})");
    ASSERT_NE(Resources::Load<EngineTuning>("Settings/Good"), nullptr);
    EXPECT_EQ(Resources::Load<EngineTuning>("Settings/Good")->_speed, 2);
}

TEST_F(ContentTest, AsyncSceneLoadHoldsActivationAndKeepsPersistentObjects) {
    Write("scenes/one.json", R"({"name": "one", "objects": [
        {"name": "A", "components": [{"type": "Tests.Recorder", "tagName": "a"}]}]})");
    SceneManager::SetBuildList({"scenes/one"});
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    SceneObject* doomed = SceneObject::Create("doomed");
    // A Ref turns false when its object is destroyed, which the plain pointers couldn't tell.
    Ref<SceneObject> rk(keeper), rd(doomed);

    auto op = SceneManager::LoadSceneAsync(0);
    op->allowSceneActivation(false);
    // The load goes as far as it can without activation and waits at 0.9, with the old scene's
    // object alive and no hook run.
    Step(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(rd);
    EXPECT_TRUE(TestSupport::HookLog().empty());
    op->allowSceneActivation(true);
    // One frame is enough to swap the scenes: the old object goes, the kept one stays, and the new
    // one wakes.
    Step(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(rd);
    EXPECT_TRUE(rk);
    EXPECT_EQ(SceneManager::activeScene()->name(), "one");
    EXPECT_NE(SceneManager::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(TestSupport::HookLog(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(ContentTest, FirstSceneHooksRunOnceARunAfterTheFirstScenesCreationHooks) {
    // The hook outlasts a Shutdown, as the last check shows, so what it writes to is static. The
    // static bool adds it once a process even if the test is repeated, and counts are compared
    // with before for the same reason.
    static int runs = 0;
    static std::vector<std::string> seen;
    static const bool hooked = (Runtime::AddFirstSceneLoadedHook([] {
                                    ++runs;
                                    seen = TestSupport::HookLog();
                                }),
                                true);
    (void)hooked;
    Write("scenes/one.json", R"({"name": "one", "objects": [
        {"name": "A", "components": [{"type": "Tests.Recorder", "tagName": "a"}]}]})");
    SceneManager::SetBuildList({"scenes/one"});
    int before = runs;
    ASSERT_TRUE(SceneManager::LoadScene(0));
    ASSERT_TRUE(SceneManager::LoadScene(0));
    // Two loads, one call of the hook: it belongs to the first scene of a run, not to each load.
    EXPECT_EQ(runs, before + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Runtime::Shutdown();
    Runtime::Init({.contentDir = {}, .clock = &clock, .loadBuildList = false});
    // Init is told not to load a build list, so index 0 has to be given its scene again.
    SceneManager::SetBuildList({"scenes/one"});
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(runs, before + 2) << "a new run has its own first scene";
}
