// The preference cipher against cipher texts worked out independently with the openssl command
// line (MD5 of the key text, two-key Triple DES in ECB mode with PKCS7 padding, Base64):
//   key=$(printf %s 'fixed-test-key-12345' | openssl md5 -binary | xxd -p)
//   printf %s 'remote_pref' | openssl enc -des-ede-ecb -K $key -nosalt | base64
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include "sdk/config/OrvaneConfig.h"
#include "sdk/prefs/EncryptUtils.h"
#include "tests/support/EngineFixture.h"

using Orvane::Core::Pref::EncryptUtils;

namespace {

const char* kKey = "fixed-test-key-12345";

struct KnownCipher {
    const char* text;
    const char* cipher;
};

TEST(EncryptUtils, MatchesCipherTextsWorkedOutByOpenSslAndReadsThemBack) {
    for (const KnownCipher& c :
         {KnownCipher{"remote_pref", "ywMx359XBXjr5am1USDaKw=="}, KnownCipher{"", "7NfRhr+PpIM="},
          KnownCipher{"Pawlo: café — 蜂 🐝", "2vSIENA8MuDoiZKXx/nUGMAQpoY2lCK2I9ftADJumqE="}}) {
        EXPECT_EQ(EncryptUtils::Encrypt(c.text, kKey), c.cipher) << c.text;
        EXPECT_EQ(EncryptUtils::Decrypt(c.cipher, kKey), c.text) << c.text;
    }
}

TEST(EncryptUtils, RoundTripsEveryLengthAroundTheBlockSize) {
    std::string text;
    for (int n = 0; n < 40; ++n) {
        std::string cipher = EncryptUtils::Encrypt(text, kKey);
        EXPECT_EQ(cipher.size(), 4 * ((8 * (n / 8 + 1) + 2) / 3)) << n;  // whole blocks, padded Base64
        EXPECT_EQ(EncryptUtils::Decrypt(cipher, kKey), text) << n;
        EXPECT_EQ(EncryptUtils::Encrypt(text, kKey), cipher) << "same text, same cipher text";
        text += static_cast<char>('a' + n % 26);
    }
}

TEST(EncryptUtils, RejectsValuesThatAreNotItsCipherTextsWithoutQuotingThem) {
    const std::string otherKeys = EncryptUtils::Encrypt("{\"LaunchCount\":3}", "another key");
    for (const std::string& bad : {std::string("not base64!"), std::string("ywMx359XBXjr5am1USDaKw"),
                                   std::string("ywMx359X"),  // 6 bytes: not a whole block
                                   std::string("yw==Mx35"), otherKeys}) {
        try {
            EncryptUtils::Decrypt(bad, kKey);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

class EncryptUtilsKey : public TestSupport::EngineFixture {};

TEST_F(EncryptUtilsKey, IsTheDevelopmentKeyOfTheSdkSettings) {
    // The engine's start-up read the settings resource, which carries a development key.
    ASSERT_EQ(Orvane::OrvaneConfig::CONFIG.prefKey.size(), 20u);
    EXPECT_EQ(EncryptUtils::Encrypt("remote_pref"),
              EncryptUtils::Encrypt("remote_pref", Orvane::OrvaneConfig::CONFIG.prefKey));
    EXPECT_NE(EncryptUtils::Encrypt("remote_pref"), EncryptUtils::Encrypt("remote_pref", kKey));
    EXPECT_EQ(EncryptUtils::Decrypt(EncryptUtils::Encrypt("ü")), "ü");
}

}  // namespace
