// The session client's stored record: the fresh-install record, what a save leaves in the store,
// reading it back in a later run, and members missing from the stored JSON.
#include <gtest/gtest.h>
#include <string>
#include "sdk/prefs/EncryptUtils.h"
#include "session/prefs/RemotePref.h"
#include "tests/sdk/prefs/PrefStoreFixture.h"

using Engine::PlayerPrefs;
using Orvane::Core::Pref::EncryptUtils;

namespace {

// Checks how RemotePref, one shared record per run, is loaded from and saved to PlayerPrefs as
// enciphered JSON. Tests change the record through Instance(), save it, and then either decipher
// the stored text or restart and load it again. The record stays in memory once loaded, so a test
// that fills the store by hand must do so before its first Instance() call.
class RemotePrefRecord : public TestSupport::PrefStoreFixture {
protected:
    void UnloadRecords() override { RemotePref::Unload(); }
    static std::string StoredRemotePref() {
        // The key is enciphered as well as the value. Looking it up this way works only while
        // Encrypt gives the same result for the same text.
        return EncryptUtils::Decrypt(PlayerPrefs::GetString(EncryptUtils::Encrypt("remote_pref")));
    }
};

TEST_F(RemotePrefRecord, FreshInstallGivesAnEmptyRecord) {
    RemotePref& pref = RemotePref::Instance();
    EXPECT_FALSE(pref.AccessToken);
    EXPECT_EQ(pref.LaunchCount, 0);
    EXPECT_FALSE(pref.UserInfo);
    EXPECT_EQ(pref.RemoteConfigId, 0);
    EXPECT_EQ(&RemotePref::Instance(), &pref);
    EXPECT_FALSE(PlayerPrefs::HasKey(EncryptUtils::Encrypt("remote_pref"))) << "loading writes nothing";
}

TEST_F(RemotePrefRecord, SaveStoresTheEncipheredJsonAndALaterRunReadsItBack) {
    RemotePref& pref = RemotePref::Instance();
    pref.Save();
    // Unset members are written as null, not left out, and the text is compared whole, so renaming
    // or reordering members breaks this check.
    EXPECT_EQ(StoredRemotePref(),
              R"({"AccessToken":null,"LaunchCount":0,"UserInfo":null,"RemoteConfigId":0})");

    pref.AccessToken = "tok-1";
    pref.LaunchCount = 3;
    pref.UserInfo.emplace();
    pref.UserInfo->id = "u7";
    pref.UserInfo->rank = 12;
    (*pref.UserInfo->properties)["coins"] = "40";
    // The temporary's own members are still at their defaults, yet the stored text below has the
    // values set through Instance().
    RemotePref().Save();  // any instance saves the loaded record
    EXPECT_EQ(StoredRemotePref(), R"({"AccessToken":"tok-1","LaunchCount":3,"UserInfo":{"id":"u7","rank":12,)"
                                  R"("country":null,"properties":{"coins":"40"}},"RemoteConfigId":0})");

    Restart();
    RemotePref& again = RemotePref::Instance();
    EXPECT_EQ(again.AccessToken, "tok-1");
    EXPECT_EQ(again.LaunchCount, 3);
    ASSERT_TRUE(again.UserInfo);
    // The property is stored as the text "40" and turned into a number on reading.
    EXPECT_EQ(again.UserInfo->GetIntProperty("coins", 0), 40);
}

TEST_F(RemotePrefRecord, MissingMembersKeepTheirDefaults) {
    PlayerPrefs::SetString(EncryptUtils::Encrypt("remote_pref"),
                           EncryptUtils::Encrypt(R"({"LaunchCount":5})"));
    EXPECT_EQ(RemotePref::Instance().LaunchCount, 5);
    EXPECT_FALSE(RemotePref::Instance().AccessToken);
}

}  // namespace
