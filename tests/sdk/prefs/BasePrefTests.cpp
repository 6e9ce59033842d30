// The enciphered preference record base: when a record counts as fresh, damaged stored values,
// and a record class without a name.
#include <gtest/gtest.h>
#include <string>
#include "sdk/prefs/BasePref.h"
#include "sdk/prefs/EncryptUtils.h"
#include "tests/sdk/prefs/PrefStoreFixture.h"

using Engine::PlayerPrefs;
using Orvane::Core::Pref::BasePref;
using Orvane::Core::Pref::EncryptUtils;

namespace {

// A record whose Init leaves a mark, to see when a record counts as fresh.
class MarkedPref : public BasePref<MarkedPref> {
public:
    int value = 0;
    // Left out of the JSON fields below, so it is not stored: a record read back starts at 0 and
    // shows only the Init calls of its own loading.
    int inits = 0;
    void Init() override { ++inits; }
    // The Pref attribute gives the name whose enciphered form is the store key; the JSON fields
    // decide what is saved.
    static void Reflect(Engine::TypeBuilder<MarkedPref>& t) {
        t.Attribute(Orvane::Core::Pref::Pref{.Name = "marked_pref"})
            .Attribute(Orvane::JsonFields<MarkedPref>().Add("value", &MarkedPref::value));
    }
};
ENGINE_REGISTER_TYPE(MarkedPref, "Tests.MarkedPref")

class NamelessPref : public BasePref<NamelessPref> {
public:
    int value = 0;
    // Has fields but no Pref attribute, so there is no name to build a store key from.
    static void Reflect(Engine::TypeBuilder<NamelessPref>& t) {
        t.Attribute(Orvane::JsonFields<NamelessPref>().Add("value", &NamelessPref::value));
    }
};
ENGINE_REGISTER_TYPE(NamelessPref, "Tests.NamelessPref")

class BasePrefRecord : public TestSupport::PrefStoreFixture {
protected:
    // Drops the loaded instance, so the next Instance() has to go back to the store.
    void UnloadRecords() override { MarkedPref::Unload(); }
};

TEST_F(BasePrefRecord, InitRunsOnceForAFreshRecordAndNotForAStoredOne) {
    EXPECT_EQ(MarkedPref::Instance().inits, 1);
    EXPECT_EQ(MarkedPref::Instance().inits, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey(EncryptUtils::Encrypt("marked_pref"))) << "loading writes nothing";
    MarkedPref::Instance().Save();
    Restart();
    EXPECT_EQ(MarkedPref::Instance().inits, 0) << "a stored record is not fresh: Init does not run";
}

TEST_F(BasePrefRecord, DamagedValueGivesAFreshRecordOneWarningAndIsOverwrittenAtTheNextSave) {
    const std::string notJson = EncryptUtils::Encrypt("secret-token-text{");
    // Each value fails at a different stage: text that was never enciphered, a cipher text under
    // another key, deciphered text that is not JSON, JSON that is an array instead of an object,
    // and an object whose value is text where an int is expected.
    for (const std::string& stored :
         {std::string("secret-token-text"), EncryptUtils::Encrypt("secret-token-text", "an old key"), notJson,
          EncryptUtils::Encrypt("[\"secret-token-text\"]"),
          EncryptUtils::Encrypt(R"({"value":"secret-token-text"})")}) {
        // Written anew in each pass, because the pass before ended by saving a good record under
        // this key.
        PlayerPrefs::SetString(EncryptUtils::Encrypt("marked_pref"), stored);
        MarkedPref::Unload();
        // A new capture for each pass keeps the warning count at one per damaged value.
        TestSupport::LogCapture log;
        MarkedPref& pref = MarkedPref::Instance();
        EXPECT_EQ(pref.inits, 1) << stored;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1) << stored;
        EXPECT_TRUE(log.Contains("Pref marked_pref: the stored record cannot be read")) << stored;
        EXPECT_FALSE(log.Contains("secret-token-text")) << stored;
        // Neither the clear text nor the stored cipher text may reach the log.
        EXPECT_FALSE(log.Contains(stored)) << stored;
        EXPECT_EQ(&MarkedPref::Instance(), &pref) << "warned once: the fresh record stays";

        // Reading the store directly shows that the damaged value is gone and that value is the
        // only member written.
        pref.value = 9;
        pref.Save();
        EXPECT_EQ(EncryptUtils::Decrypt(PlayerPrefs::GetString(EncryptUtils::Encrypt("marked_pref"))),
                  R"({"value":9})");
    }
}

TEST_F(BasePrefRecord, AClassWithoutAPrefNameCannotBeLoaded) {
    EXPECT_THROW(NamelessPref::Instance(), std::logic_error);
}

}  // namespace
