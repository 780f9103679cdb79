#pragma once

#include <optional>
#include <string>
#include <string_view>

// Bytes travel in strings.

namespace corvane::engine {

std::string ToBase64(std::string_view bytes);
/// Standard alphabet with padding; white space is skipped.
std::optional<std::string> FromBase64(std::string_view text);
std::string ToHex(std::string_view bytes);

/// AES in CBC mode with PKCS7 padding. Both throw unless the key has 16, 24 or 32 bytes and the
/// vector 16.
std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view key,
                                      std::string_view iv);
/// The same, with a fresh random vector for each message, which leads the enciphered bytes.
std::string AesSeal(std::string_view bytes, std::string_view key);
std::optional<std::string> AesOpen(std::string_view sealed, std::string_view key);
/// Makes the library ready for them, which it otherwise is only in the first, once it has read its
/// settings and found its ciphers: on another thread, ahead, that costs the game's thread nothing.
void ReadyAes();

std::string Sha256(std::string_view bytes);
/// A deliberately slow, salted hash (scrypt).
std::string HashPassword(std::string_view password, std::string_view salt);
/// Takes the same time wherever the difference lies.
bool SecretsMatch(std::string_view a, std::string_view b);

}  // namespace corvane::engine
