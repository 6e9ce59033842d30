/*
 * Checks that reflected objects survive the trip to CBOR and back, and how the reader treats
 * damaged, foreign or partly unreadable documents. A document is an object whose "type" member
 * holds the registered type name, beside members named after the fields. Tests get their bytes
 * either from Serialize or from hand-built JSON passed through Doc. A fault in the document as a
 * whole gives an empty result, while a fault in one field leaves just that field at its default.
 */
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/storage/BinarySerializer.h"

using Engine::BinarySerializer;
using Engine::Json;

namespace {
// The tests build this as SaveRecord{3, true}, so it must stay an aggregate with its members in
// this order, even though documents go by field name.
struct SaveRecord {
    int _count = 0;
    bool _flag = false;
    static void Reflect(Engine::TypeBuilder<SaveRecord>& t) {
        t.Field("_count", &SaveRecord::_count).Field("_flag", &SaveRecord::_flag);
    }
};
// Covers a plain number, a string, an optional map of records and a shared pointer. The last two
// start empty, so a test can tell an absent field from one that was loaded.
struct SaveBlock {
    int _index = 0;
    std::string _name;
    std::optional<std::map<int, SaveRecord>> _records;
    std::shared_ptr<SaveRecord> _extra;
    static void Reflect(Engine::TypeBuilder<SaveBlock>& t) {
        t.Field("_index", &SaveBlock::_index)
            .Field("_name", &SaveBlock::_name)
            .Field("_records", &SaveBlock::_records)
            .Field("_extra", &SaveBlock::_extra);
    }
};
// Shares the _index field with SaveBlock, so only the type name can tell the two documents apart.
struct OtherBlock {
    int _index = 0;
    static void Reflect(Engine::TypeBuilder<OtherBlock>& t) { t.Field("_index", &OtherBlock::_index); }
};
// The defaults are not zero, so a field left untouched differs from one read as 0.
struct Volumes {
    float _a = 0.5f, _b = 0.5f;
    static void Reflect(Engine::TypeBuilder<Volumes>& t) { t.Field("_a", &Volumes::_a).Field("_b", &Volumes::_b); }
};
}  // namespace
// The second argument is the name that documents carry in "type"; the hand-built documents below
// repeat it and must change with it.
ENGINE_REGISTER_TYPE(SaveRecord, "Tests.SaveRecord")
ENGINE_REGISTER_TYPE(SaveBlock, "Tests.SaveBlock")
ENGINE_REGISTER_TYPE(OtherBlock, "Tests.OtherBlock")
ENGINE_REGISTER_TYPE(Volumes, "Tests.Volumes")

namespace {
// Encodes JSON directly, without the serializer, so tests can form documents it would not write.
BinarySerializer::Bytes Doc(const Json& j) {
    return Json::to_cbor(j);
}
}  // namespace

TEST(BinarySerializer, RoundTripRestoresFieldsByName) {
    SaveBlock b;
    b._index = 7;
    b._name = "seven";
    // The optional must hold a map before the next line dereferences it.
    b._records.emplace();
    (*b._records)[2] = SaveRecord{3, true};
    b._extra = std::make_shared<SaveRecord>(SaveRecord{-1, false});
    auto back = BinarySerializer::Deserialize<SaveBlock>(BinarySerializer::Serialize(b));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_index, 7);
    EXPECT_EQ(back->_name, "seven");
    ASSERT_TRUE(back->_records);
    EXPECT_EQ(back->_records->at(2)._count, 3);
    EXPECT_TRUE(back->_records->at(2)._flag);
    ASSERT_TRUE(back->_extra);
    EXPECT_EQ(back->_extra->_count, -1);
}

// Also covers the opposite case: "_future" matches no field of SaveBlock and is ignored, so the
// rest still loads.
TEST(BinarySerializer, FieldsTheDocumentLacksStayAbsent) {
    auto back = BinarySerializer::Deserialize<SaveBlock>(
        Doc({{"type", "Tests.SaveBlock"}, {"_index", 4}, {"_future", "skipped"}}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_index, 4);
    EXPECT_FALSE(back->_records.has_value());
    EXPECT_FALSE(back->_extra);
}

TEST(BinarySerializer, AnythingButSuchADocumentIsNone) {
    Json deep = Json::array();
    // Each pass wraps the value in one more array, which puts the nesting past kMaxDepth.
    for (int i = 0; i < BinarySerializer::kMaxDepth + 5; ++i) deep = Json::array({deep});
    std::string text = "plain garbage";
    // The truncated and trailing-byte cases are made from this document. The last check of the
    // test loads it unchanged, which shows that their failure comes from the damage alone.
    auto good = Doc({{"type", "Tests.SaveBlock"}, {"_index", 4}});
    const std::vector<std::pair<const char*, BinarySerializer::Bytes>> cases = {
        {"empty", {}},
        {"garbage", BinarySerializer::Bytes(text.begin(), text.end())},
        {"truncated", BinarySerializer::Bytes(good.begin(), good.end() - 1)},
        {"trailing bytes",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"not an object", Doc(Json::array({1, 2}))},
        {"no type", Doc({{"_index", 4}})},
        {"another type", Doc({{"type", "Tests.OtherBlock"}, {"_index", 4}})},
        {"too deep", Doc({{"type", "Tests.SaveBlock"}, {"_extra", deep}})},
    };
    for (auto& [name, bytes] : cases) EXPECT_FALSE(BinarySerializer::Deserialize<SaveBlock>(bytes)) << name;
    EXPECT_TRUE(BinarySerializer::Deserialize<SaveBlock>(good));
}

// One field that cannot be read (a volume gone to NaN, a damaged record) costs that field only:
// it stays as a fresh object has it, and every other field of the document loads.
TEST(BinarySerializer, AFieldThatCannotBeReadStaysFreshAndTheOthersLoad) {
    const Json good = {{"_count", 2}, {"_flag", true}};
    struct Case {
        const char* name;
        // A two-element array: the field's name, then the bad value. The JSON library turns a
        // brace list into an object only if each element is itself a pair starting with a string,
        // so these lists stay arrays.
        Json field;
    } cases[] = {
        {"wrong shape", {"_index", "four"}},
        {"integer beyond the field", {"_index", 1e300}},
        {"integer wider than the field", {"_index", (1LL << 40) + 5}},
        {"not a number", {"_index", std::numeric_limits<double>::quiet_NaN()}},
        {"wrong nested shape", {"_records", Json::array({Json::array({1, 2})})}},
        {"bad field of a record", {"_extra", {{"_count", "many"}}}},
    };
    for (auto& c : cases) {
        Json doc = {{"type", "Tests.SaveBlock"}, {"_name", "kept"}, {"_extra", good}, {"_index", 3}};
        // Replaces or adds one member of an otherwise good document, so any other loss would be
        // the reader's doing.
        doc[c.field[0].get<std::string>()] = c.field[1];
        auto back = BinarySerializer::Deserialize<SaveBlock>(Doc(doc));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->_name, "kept") << c.name;
        std::string broken = c.field[0];
        // A fresh _index is 0. The value 2^40 + 5 would become 5 if cut to 32 bits, so 0 shows
        // that it was refused, not wrapped.
        EXPECT_EQ(back->_index, broken == "_index" ? 0 : 3) << c.name;
        EXPECT_FALSE(back->_records.has_value()) << c.name;
        if (broken == "_extra") {
            // A bad _count costs the whole _extra record, not just that number: the unit left
            // fresh is the field of the outer object.
            EXPECT_FALSE(back->_extra) << c.name;
        } else {
            ASSERT_TRUE(back->_extra) << c.name;
            EXPECT_EQ(back->_extra->_count, 2) << c.name;
        }
    }
}

// Save and load agree: a float that is not finite is written as null, never as a number the
// reader refuses.
TEST(BinarySerializer, FloatsThatAreNotFiniteAreWrittenAsNull) {
    Volumes v;
    v._a = std::numeric_limits<float>::infinity();
    v._b = 0.25f;
    Json doc = Json::from_cbor(BinarySerializer::Serialize(v));
    EXPECT_TRUE(doc["_a"].is_null());
    auto back = BinarySerializer::Deserialize<Volumes>(Json::to_cbor(doc));
    ASSERT_TRUE(back);
    // Null leaves the field as a fresh object has it, so the infinity comes back as the default
    // 0.5.
    EXPECT_EQ(back->_a, 0.5f);
    EXPECT_EQ(back->_b, 0.25f);
}
