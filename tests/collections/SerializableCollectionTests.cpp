/*
 * Sends the serializable dictionary and hash set through JSON and back, first on their own and
 * then as fields of a component that is built from content and cloned. The stored form is a pair
 * of parallel lists, m_keys and m_values, or m_keys alone for a set. The tests hold that these
 * lists are mirrors: after a load they are empty again and the live table has the data. Write and
 * Read go straight to FieldTraits, so the direct tests need no scene.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "collections/SerializableHashSet.h"
#include "collections/StringStringDictionary.h"
#include "engine/core/content/ContentLoader.h"
#include "engine/core/objects/Instantiate.h"
#include "tests/support/EngineFixture.h"

using Engine::Json;

namespace {
// Carries one dictionary and one set through reflection. It is registered as "Tests.TokenTable",
// the name that the "type" entry in the content test must match.
class TokenTable : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<TokenTable>& t) {
        t.Field("eventToTokens", &TokenTable::eventToTokens).Field("tags", &TokenTable::tags);
    }
    StringStringDictionary eventToTokens;
    SerializableHashSet<std::string> tags;
};

using ListTable =
    SerializableDictionary<std::string, std::vector<int>, SerializableDictionaryStorage<std::vector<int>>>;

template <class T>
Json Write(const T& v) {
    Json j;
    Engine::FieldTraits<T>::Write(v, j);
    return j;
}
// Fills v in place and returns the number of errors counted by the context, so 0 means the JSON
// was accepted. What v held before the call matters when the input is rejected.
template <class T>
int Read(const Json& j, T& v) {
    Engine::LoadContext ctx("test");
    Engine::FieldTraits<T>::Read(j, v, ctx);
    return ctx.errorCount();
}
}  // namespace
ENGINE_REGISTER_TYPE(TokenTable, "Tests.TokenTable")

TEST(SerializableDictionary, StoreAndReloadGivesTheSamePairsWithoutMirrors) {
    StringStringDictionary d;
    d["a"] = "1";
    d["b"] = "2";
    Json stored = Write(d);
    EXPECT_EQ(stored, Json::parse(R"({"m_keys": ["a", "b"], "m_values": ["1", "2"]})"));
    StringStringDictionary back;
    EXPECT_EQ(Read(stored, back), 0);
    EXPECT_EQ(back.Count(), 2);
    EXPECT_EQ(back.at("a"), "1");
    EXPECT_EQ(back.at("b"), "2");
    EXPECT_FALSE(back.m_keys.has_value());
    EXPECT_FALSE(back.m_values.has_value());
}

// Two keys against three values, or one list without the other, leaves the table as it was. The
// load counts no error for this, so callers can't learn of it from the error count.
TEST(SerializableDictionary, MismatchedOrMissingListsKeepTheLiveTable) {
    for (const char* text : {R"({"m_keys": ["x", "y"], "m_values": ["1", "2", "3"]})", R"({"m_keys": ["x"]})",
                             R"({"m_values": ["1"]})"}) {
        StringStringDictionary d;
        d["kept"] = "yes";
        EXPECT_EQ(Read(Json::parse(text), d), 0);
        EXPECT_EQ(d.Count(), 1) << text;
        EXPECT_EQ(d.at("kept"), "yes");
    }
}

// Pairs are applied in order, so "x" ends as "2" and "p" as "3". Add is the strict way in: it
// throws on a key that is present instead of replacing its value.
TEST(SerializableDictionary, DuplicateKeyKeepsItsLastValue) {
    StringStringDictionary d;
    Read(Json::parse(R"({"m_keys": ["x", "x"], "m_values": ["1", "2"]})"), d);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.at("x"), "2");
    std::vector<std::pair<std::string, std::string>> source = {{"p", "1"}, {"p", "3"}};
    d.CopyFrom(source);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.at("p"), "3");
    EXPECT_THROW(d.Add("p", "4"), std::invalid_argument);
}

// With a storage type the values list holds objects, and the vector sits under "data" instead of
// nesting directly as a list in a list.
TEST(SerializableDictionary, StorageVariantWrapsEachValue) {
    ListTable t;
    t["odd"] = {1, 3};
    Json stored = Write(t);
    EXPECT_EQ(stored, Json::parse(R"({"m_keys": ["odd"], "m_values": [{"data": [1, 3]}]})"));
    ListTable back;
    EXPECT_EQ(Read(stored, back), 0);
    EXPECT_EQ(back.at("odd"), (std::vector<int>{1, 3}));
}

TEST(SerializableHashSet, ReloadCollapsesDuplicatesAndDropsTheMirror) {
    SerializableHashSet<std::string> s;
    EXPECT_EQ(Read(Json::parse(R"({"m_keys": ["p", "p", "q"]})"), s), 0);
    EXPECT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.Contains("p") && s.Contains("q"));
    EXPECT_FALSE(s.m_keys.has_value());
    EXPECT_EQ(Write(s), Json::parse(R"({"m_keys": ["p", "q"]})"));
    // The set is {p, q} here. Order doesn't count for SetEquals, and an equal set is not a proper
    // subset, hence the false result for pq.
    std::vector<std::string> pq = {"q", "p"}, p = {"p"}, pqr = {"p", "q", "r"};
    EXPECT_TRUE(s.SetEquals(pq));
    EXPECT_TRUE(s.IsProperSupersetOf(p));
    EXPECT_TRUE(s.IsProperSubsetOf(pqr));
    EXPECT_FALSE(s.IsProperSubsetOf(pq));
    // The symmetric difference of {p, q} and {p, q, r} drops the shared p and q and leaves r.
    s.SymmetricExceptWith(pqr);
    EXPECT_TRUE(s.SetEquals(std::vector<std::string>{"r"}));
}

class SerializableCollectionContent : public TestSupport::EngineFixture {};

TEST_F(SerializableCollectionContent, ComponentFieldsLoadFromContentAndSurviveCloning) {
    Json node = Json::parse(R"({"name": "Logger", "components": [{"type": "Tests.TokenTable",
        "eventToTokens": {"m_keys": ["log_play", "log_ads"], "m_values": ["tok1", "tok2"]},
        "tags": {"m_keys": ["b", "a", "b"]}}]})");
    TestSupport::LogCapture log;
    auto tree = Engine::ContentLoader::BuildTemplate(node, "inline.json");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(log.lines.empty());
    auto* table = tree->GetComponent<TokenTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->eventToTokens.at("log_ads"), "tok2");
    EXPECT_EQ(table->tags.Count(), 2);

    // The clone must get the pairs from the live tables, since the mirrors were already dropped
    // when the template loaded.
    Engine::SceneObject* copy = Engine::Instantiate(tree.get());
    auto* copied = copy->GetComponent<TokenTable>();
    EXPECT_EQ(copied->eventToTokens.Count(), 2);
    EXPECT_EQ(copied->eventToTokens.at("log_play"), "tok1");
    EXPECT_TRUE(copied->tags.Contains("a"));
    EXPECT_FALSE(copied->eventToTokens.m_keys.has_value());
}
