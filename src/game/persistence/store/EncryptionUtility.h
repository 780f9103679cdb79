#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::persistence {

/// The text cipher of stored files, keyed by the settings `Encryption_Key` and `Encryption_IV`.
class EncryptionUtility {
public:
    /// Base64 of the AES cipher text.
    static std::string Encrypt(std::string_view plainText);
    /// Empty unless the text is something that `Encrypt` made with the same key.
    static std::optional<std::string> Decrypt(std::string_view encryptedText);
};

}  // namespace corvane::persistence
