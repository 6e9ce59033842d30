// The enciphered preference records: the fresh-install record, what a save leaves in the store,
// reading it back in a later run, and damaged stored values.
#include <gtest/gtest.h>
#include <string>
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "sdk/prefs/EncryptUtils.h"
#include "sdk/prefs/RemotePref.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/support/EngineFixture.h"

using Engine::PlayerPrefs;
using Orvane::Core::Pref::BasePref;
using Orvane::Core::Pref::EncryptUtils;

namespace {

// A record whose Init leaves a mark, to see when a record counts as fresh.
class MarkedPref : public BasePref<MarkedPref> {
public:
    // The one member listed for JSON, so a saved record reads {"value":9} when this is 9.
    int value = 0;
    // Not among the JSON fields, so it is neither saved nor restored: after a load it counts only
    // the Init calls made on this very object.
    int inits = 0;
    void Init() override { ++inits; }
    static void Reflect(Engine::TypeBuilder<MarkedPref>& t) {
        t.Attribute(Orvane::Core::Pref::Pref{.Name = "marked_pref"})
            .Attribute(Orvane::JsonFields<MarkedPref>().Add("value", &MarkedPref::value));
    }
};
ENGINE_REGISTER_TYPE(MarkedPref, "Tests.MarkedPref")

class NamelessPref : public BasePref<NamelessPref> {
public:
    int value = 0;
    // Lists JSON fields but gives no Pref attribute, so the record has no name to be stored under.
    static void Reflect(Engine::TypeBuilder<NamelessPref>& t) {
        t.Attribute(Orvane::JsonFields<NamelessPref>().Add("value", &NamelessPref::value));
    }
};
ENGINE_REGISTER_TYPE(NamelessPref, "Tests.NamelessPref")

class RemotePrefRecord : public TestSupport::EngineFixture {
protected:
    // The records are unloaded after the new folder is in place, so the first Instance() of a test
    // reads this test's empty store and not a record left by an earlier test.
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        EngineFixture::SetUp();
        dir.emplace();
        RemotePref::Unload();
        MarkedPref::Unload();
    }
    void TearDown() override {
        RemotePref::Unload();
        MarkedPref::Unload();
        dir.reset();
        EngineFixture::TearDown();
    }
    // A later run: the store is read again from its file and the record loaded afresh.
    void Restart() {
        // Moving to a second folder and touching the store there makes it let go of the values it
        // holds. The answer of HasKey is of no interest. Once the first folder is set again, the
        // next access has to read its file.
        TestSupport::TempDataDir elsewhere;
        PlayerPrefs::HasKey("");
        Engine::Storage::SetDataDir(dir->path);
        RemotePref::Unload();
        MarkedPref::Unload();
    }
    // The key is enciphered as well as the value. This works as a lookup because the same text and
    // key give the same cipher text each time.
    static std::string StoredRemotePref() {
        return EncryptUtils::Decrypt(PlayerPrefs::GetString(EncryptUtils::Encrypt("remote_pref")));
    }

    // Optional so that SetUp can create the folder after the engine has started and TearDown can
    // remove it before the engine ends.
    std::optional<TestSupport::TempDataDir> dir;
};

TEST_F(RemotePrefRecord, FreshInstallGivesAnEmptyRecordAndInitOnce) {
    RemotePref& pref = RemotePref::Instance();
    EXPECT_FALSE(pref.AccessToken);
    EXPECT_EQ(pref.LaunchCount, 0);
    EXPECT_FALSE(pref.UserInfo);
    EXPECT_EQ(pref.RemoteConfigId, 0);
    EXPECT_EQ(&RemotePref::Instance(), &pref);
    EXPECT_FALSE(PlayerPrefs::HasKey(EncryptUtils::Encrypt("remote_pref"))) << "loading writes nothing";

    // Instance() loads on its first call and hands out the same object afterwards, so the count
    // stays at 1 however often it is called.
    EXPECT_EQ(MarkedPref::Instance().inits, 1);
    MarkedPref::Instance();
    EXPECT_EQ(MarkedPref::Instance().inits, 1);
    MarkedPref::Instance().Save();
    Restart();
    EXPECT_EQ(MarkedPref::Instance().inits, 0) << "a stored record is not fresh: Init does not run";
}

TEST_F(RemotePrefRecord, SaveStoresTheEncipheredJsonAndALaterRunReadsItBack) {
    RemotePref& pref = RemotePref::Instance();
    pref.Save();
    // Empty optional members are written as null and not left out, and the members keep the order
    // shown here.
    EXPECT_EQ(StoredRemotePref(),
              R"({"AccessToken":null,"LaunchCount":0,"UserInfo":null,"RemoteConfigId":0})");

    pref.AccessToken = "tok-1";
    pref.LaunchCount = 3;
    pref.UserInfo.emplace();
    pref.UserInfo->id = "u7";
    pref.UserInfo->rank = 12;
    (*pref.UserInfo->properties)["coins"] = "40";
    // The temporary's own members are all empty, yet the stored text below holds tok-1 and 3,
    // which shows that Save writes the loaded record and not the object it is called on.
    RemotePref().Save();  // any instance saves the loaded record
    EXPECT_EQ(StoredRemotePref(), R"({"AccessToken":"tok-1","LaunchCount":3,"UserInfo":{"id":"u7","rank":12,)"
                                  R"("country":null,"properties":{"coins":"40"}},"RemoteConfigId":0})");

    Restart();
    // Fetched anew because Restart has unloaded the record that pref referred to.
    RemotePref& again = RemotePref::Instance();
    EXPECT_EQ(again.AccessToken, "tok-1");
    EXPECT_EQ(again.LaunchCount, 3);
    ASSERT_TRUE(again.UserInfo);
    // Properties are kept as text; "40" is turned into the number 40 on reading.
    EXPECT_EQ(again.UserInfo->GetIntProperty("coins", 0), 40);
}

TEST_F(RemotePrefRecord, MissingMembersKeepTheirDefaults) {
    // Written straight to the store before the first Instance() call, since a record that is
    // already loaded would not look at the store again.
    PlayerPrefs::SetString(EncryptUtils::Encrypt("remote_pref"),
                           EncryptUtils::Encrypt(R"({"LaunchCount":5})"));
    EXPECT_EQ(RemotePref::Instance().LaunchCount, 5);
    EXPECT_FALSE(RemotePref::Instance().AccessToken);
}

TEST_F(RemotePrefRecord, DamagedValueGivesAFreshRecordOneWarningAndIsOverwrittenAtTheNextSave) {
    // Deciphers without trouble but is not JSON, so the failure comes from the parser and not from
    // the cipher.
    const std::string notJson = EncryptUtils::Encrypt("secret-token-text{");
    // Each value fails at a different stage: no cipher text at all, a cipher text of another key,
    // text that is not JSON, JSON that is an array and not an object, and an object whose value
    // member is a string where an int is needed.
    for (const std::string& stored :
         {std::string("secret-token-text"), EncryptUtils::Encrypt("secret-token-text", "an old key"), notJson,
          EncryptUtils::Encrypt("[\"secret-token-text\"]"),
          EncryptUtils::Encrypt(R"({"value":"secret-token-text"})")}) {
        PlayerPrefs::SetString(EncryptUtils::Encrypt("marked_pref"), stored);
        // Drops the record of the previous pass; without this Instance() would return it and the
        // damaged value would go unread.
        MarkedPref::Unload();
        // A new capture for each pass, so the count of one warning covers this value alone.
        TestSupport::LogCapture log;
        MarkedPref& pref = MarkedPref::Instance();
        EXPECT_EQ(pref.inits, 1) << stored;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1) << stored;
        EXPECT_TRUE(log.Contains("Pref marked_pref: the stored record cannot be read")) << stored;
        // The warning names the record but must reveal neither the deciphered text nor, in the
        // next check, the stored value.
        EXPECT_FALSE(log.Contains("secret-token-text")) << stored;
        EXPECT_FALSE(log.Contains(stored)) << stored;
        EXPECT_EQ(&MarkedPref::Instance(), &pref) << "warned once: the fresh record stays";

        pref.value = 9;
        pref.Save();
        // The damaged value is gone and the store holds a readable record again under the same
        // key.
        EXPECT_EQ(EncryptUtils::Decrypt(PlayerPrefs::GetString(EncryptUtils::Encrypt("marked_pref"))),
                  R"({"value":9})");
    }
}

TEST_F(RemotePrefRecord, AClassWithoutAPrefNameCannotBeLoaded) {
    // Having JSON fields is not enough: the missing name is reported as a logic_error on the first
    // load.
    EXPECT_THROW(NamelessPref::Instance(), std::logic_error);
}

}  // namespace
