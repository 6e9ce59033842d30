#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include "engine/core/TypeRegistry.h"
#include "engine/storage/BinarySerializer.h"

using Engine::BinarySerializer;
using Engine::Json;

namespace {
struct SaveRecord {
    int _count = 0;
    bool _flag = false;
    static void Reflect(Engine::TypeBuilder<SaveRecord>& t) {
        t.Field("_count", &SaveRecord::_count).Field("_flag", &SaveRecord::_flag);
    }
};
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
struct OtherBlock {
    int _index = 0;
    static void Reflect(Engine::TypeBuilder<OtherBlock>& t) { t.Field("_index", &OtherBlock::_index); }
};
}  // namespace
ENGINE_REGISTER_TYPE(SaveRecord, "Tests.SaveRecord")
ENGINE_REGISTER_TYPE(SaveBlock, "Tests.SaveBlock")
ENGINE_REGISTER_TYPE(OtherBlock, "Tests.OtherBlock")

namespace {
BinarySerializer::Bytes Doc(const Json& j) {
    return Json::to_cbor(j);
}
}  // namespace

TEST(BinarySerializer, RoundTripRestoresFieldsByName) {
    SaveBlock b;
    b._index = 7;
    b._name = "seven";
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
    for (int i = 0; i < BinarySerializer::kMaxDepth + 5; ++i) deep = Json::array({deep});
    std::string text = "plain garbage";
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
        {"wrong field shape", Doc({{"type", "Tests.SaveBlock"}, {"_index", "four"}})},
        {"wrong nested shape",
         Doc({{"type", "Tests.SaveBlock"}, {"_records", Json::array({Json::array({1, 2})})}})},
        {"number no field holds", Doc({{"type", "Tests.SaveBlock"}, {"_index", 1e300}})},
        {"too deep", Doc({{"type", "Tests.SaveBlock"}, {"_extra", deep}})},
    };
    for (auto& [name, bytes] : cases) EXPECT_FALSE(BinarySerializer::Deserialize<SaveBlock>(bytes)) << name;
    EXPECT_TRUE(BinarySerializer::Deserialize<SaveBlock>(good));
}
