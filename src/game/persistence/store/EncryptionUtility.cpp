/*
 * Turns text into Base64 of its AES cipher and back, both ways with the same key and vector, and
 * reports text that does not decipher as an empty optional instead of throwing it at the reader.
 */
#include "game/persistence/store/EncryptionUtility.h"

#include "engine/support/Crypto.h"
#include "engine/support/Settings.h"
#include "engine/support/Strings.h"

namespace corvane::persistence {

using namespace engine;

namespace {

const std::string& Key() {
    // Read once, at first use: a setting changed later has no effect until the next launch.
    static const auto key = Settings::Get("Encryption_Key", "Gq4Rm/Zb8YkLw2Pd/Xs7HvNc3Ej9UaBf");
    return key;
}

const std::string& Vector() {
    static const auto vector = Settings::Get("Encryption_IV", "Pw3nKd7YhQz5Ra2M");
    return vector;
}

}  // namespace

std::string EncryptionUtility::Encrypt(std::string_view plainText) {
    return ToBase64(AesEncrypt(plainText, Key(), Vector()));
}

std::optional<std::string> EncryptionUtility::Decrypt(std::string_view encryptedText) {
    const auto bytes = FromBase64(encryptedText);
    auto text = bytes ? AesDecrypt(*bytes, Key(), Vector()) : std::nullopt;
    // A damaged block leaves the padding intact, but deciphers to noise, which is not UTF-8.
    if (text && EncodeUtf8(DecodeUtf8(*text)) != *text) return std::nullopt;
    return text;
}

}  // namespace corvane::persistence
