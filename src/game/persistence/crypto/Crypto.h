#pragma once

#include <string>

namespace corvane::persistence {

enum class CipherMode { CBC = 1, ECB, OFB, CFB };
enum class PaddingMode { None = 1, PKCS7, Zeros, ANSIX923, ISO10126 };

/// Text encryption with a block as long as the vector: 16, 24 or 32 characters. Keys have one of
/// those lengths too, and are used as they are. Every failure throws `std::invalid_argument`.
class CryptoRijndael {
public:
    /// With the setting `Crypto_IV` as its vector.
    CryptoRijndael();
    explicit CryptoRijndael(std::string initVector, CipherMode cipherMode = CipherMode::CBC,
                            PaddingMode paddingMode = PaddingMode::PKCS7);

    /// The cipher's bytes.
    std::string Encrypt(const std::string& plainText, const std::string& encryptionKey) const;
    /// The same in Base64.
    std::string EncryptToString(const std::string& plainText,
                                const std::string& encryptionKey) const;
    std::string DecryptToString(const std::string& cipherText,
                                const std::string& encryptionKey) const;

private:
    bool IsStandardAes() const;
    std::string Pad(std::string bytes) const;
    std::string Unpad(std::string bytes) const;
    std::string Run(bool encrypts, const std::string& bytes, const std::string& key) const;

    std::string initVector;
    CipherMode cipherMode;
    PaddingMode paddingMode;
};

/// The same, held to a vector of 16 characters.
class CryptoAes : public CryptoRijndael {
public:
    CryptoAes() = default;
    explicit CryptoAes(const std::string& initVector, CipherMode cipherMode = CipherMode::CBC,
                       PaddingMode paddingMode = PaddingMode::PKCS7);
};

}  // namespace corvane::persistence
