/*
 * Enciphers text to Base64 and back through OpenSSL. Encrypt passes the text through Run and then
 * ToBase64; Decrypt takes the opposite path, FromBase64 first and then Run. Run derives the key
 * material afresh on each call, and the overloads without a key argument supply the configured one
 * from Key. Malformed input or a failing OpenSSL call raises std::runtime_error.
 */
#include "sdk/prefs/EncryptUtils.h"

#include <openssl/evp.h>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>
#include "engine/core/logging/Log.h"
#include "sdk/config/OrvaneConfig.h"

namespace Orvane::Core::Pref {

namespace {

using Bytes = std::vector<unsigned char>;

// Deleters for unique_ptr, so that the OpenSSL objects are released on the throwing paths of Run
// as well.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// Reduces a key text of any length, even an empty one, to the 16 bytes that two-key Triple DES
// takes.
std::array<unsigned char, 16> KeyMaterial(std::string_view key) {
    std::array<unsigned char, 16> digest{};
    unsigned int length = 0;
    if (EVP_Digest(key.data(), key.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("EncryptUtils: the key digest failed");
    return digest;
}

// One whole-message operation: enciphers (encrypt) or deciphers, PKCS7 padding on.
Bytes Run(const unsigned char* data, size_t size, std::string_view key, bool encrypt) {
    auto material = KeyMaterial(key);
    std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr));
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!cipher || !ctx) throw std::runtime_error("EncryptUtils: the cipher is not available");
    if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), material.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("EncryptUtils: the cipher could not start");
    // Padding adds 1 to 8 bytes, so 8 spare bytes are enough: 11 bytes of text become 16, and 16
    // become 24.
    Bytes out(size + 8);
    int written = 0, final = 0;
    // The final call appends after what the update wrote. When deciphering it also checks the
    // padding, so a wrong key or a truncated value usually shows up here.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, data, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + written, &final) != 1)
        throw std::runtime_error(encrypt ? "EncryptUtils: the text could not be enciphered"
                                         : "EncryptUtils: the value does not decipher with the key");
    out.resize(static_cast<size_t>(written + final));
    return out;
}

std::string ToBase64(const Bytes& bytes) {
    // EVP_EncodeBlock also writes a NUL after the last character, which lands on the string's own
    // terminator. Eight bytes give 4 * (10 / 3) = 12 characters.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Strict standard Base64: whole quads, padding only at the end.
Bytes FromBase64(std::string_view text) {
    auto bad = [] { return std::runtime_error("EncryptUtils: the value is not Base64 text"); };
    if (text.size() % 4 != 0) throw bad();
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // Checked beforehand because EVP_DecodeBlock tolerates surrounding white space, which would
    // upset the length sums below.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) throw bad();
    Bytes out(3 * text.size() / 4);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) throw bad();
    // EVP_DecodeBlock counts padding as decoded zero bytes: 12 characters ending in one '=' give
    // 9, less 1 leaves the real 8.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

}  // namespace

const std::string& EncryptUtils::Key() {
    // The static runs this once, so the warning appears at most once. A different prefKey in a
    // later run also changes the enciphered preference names, so records saved under the old one
    // are not found.
    static const std::string key = [] {
        std::string k = OrvaneConfig::CONFIG.prefKey;
        if (k.empty())
            Engine::Debug::LogWarning(
                "EncryptUtils: no prefKey in the SDK settings; the preferences use an empty key");
        return k;
    }();
    return key;
}

std::string EncryptUtils::Encrypt(std::string_view text) {
    return Encrypt(text, Key());
}

std::string EncryptUtils::Decrypt(std::string_view cipher) {
    return Decrypt(cipher, Key());
}

// Empty text still yields one block of padding, so the result is never empty and BasePref can take
// an empty stored value as nothing stored.
std::string EncryptUtils::Encrypt(std::string_view text, std::string_view key) {
    return ToBase64(Run(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key, true));
}

// Empty cipher text passes the Base64 step but is refused by Run, which needs at least one block.
std::string EncryptUtils::Decrypt(std::string_view cipher, std::string_view key) {
    Bytes raw = FromBase64(cipher);
    Bytes plain = Run(raw.data(), raw.size(), key, false);
    return std::string(plain.begin(), plain.end());
}

}  // namespace Orvane::Core::Pref
