#pragma once
// The text cipher of the SDK's preferences, used for both the stored key and the stored value:
// MD5 of the key text gives 16 bytes of key material for two-key Triple DES (the first 8 bytes
// serve again as the third key), ECB mode, PKCS7 padding, standard Base64 with padding. ECB has
// no initialisation vector, so one text always gives one cipher text: a record's stored key is
// fixed for a given key text.
//
// Key is the setting prefKey of the SDK configuration (OrvaneConfig::CONFIG), read once when the
// cipher is first used; it never reaches the log. Every call builds its own OpenSSL context and
// frees it before returning; nothing is cached but the key text. Decrypt raises
// std::runtime_error with a fixed message (never the input) for text that is not Base64 or does
// not decipher with the key (wrong padding); the bytes it answers are the UTF-8 text as stored
// (a JSON reader checks them). Any thread once Key has been read.
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::Core::Pref {

class EncryptUtils {
public:
    static std::string Encrypt(std::string_view text);
    static std::string Decrypt(std::string_view cipher);
    // The cipher itself, with the key text given.
    static std::string Encrypt(std::string_view text, std::string_view key);
    static std::string Decrypt(std::string_view cipher, std::string_view key);

    static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

private:
    static const std::string& Key();
};

}  // namespace Orvane::Core::Pref
