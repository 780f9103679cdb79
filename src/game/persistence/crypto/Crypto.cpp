/*
 * Encrypts text to bytes or Base64 and back, by one of two routes. A 16-byte vector with CBC and
 * PKCS7 goes to the engine's AES functions; other settings go through Pad, Run and Unpad, where
 * Run chains the blocks around RijndaelBlockCipher. Both directions pick the route with
 * IsStandardAes. Decrypting needs the same key, vector, mode and padding that encrypted the text.
 */
#include "game/persistence/crypto/Crypto.h"

#include <stdexcept>

#include "engine/support/Crypto.h"
#include "engine/support/Random.h"
#include "engine/support/Settings.h"
#include "engine/support/Strings.h"
#include "game/persistence/crypto/RijndaelBlockCipher.h"

namespace corvane::persistence {

using namespace engine;

namespace {

constexpr std::size_t kAesBlock = 16;
constexpr const char* kBadVector = "Invalid initialization Vector for encryption.";
constexpr const char* kBadKey = "Invalid encryption key.";
constexpr const char* kBadData = "Data is not valid string for decryption.";

void Require(bool holds, const char* failure) {
    if (!holds) throw std::invalid_argument(failure);
}

bool HasLegalSize(const std::string& text) {
    return text.size() == 16 || text.size() == 24 || text.size() == 32;
}

std::string Xor(std::string bytes, const std::string& mask) {
    // The mask must be at least as long as the bytes. Run keeps to this by cutting both to the
    // same step.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i];
    return bytes;
}

}  // namespace

CryptoRijndael::CryptoRijndael() : CryptoRijndael(Settings::Get("Crypto_IV", "Qm#7pTw@Zd2&Hn9e")) {}

CryptoRijndael::CryptoRijndael(std::string initVector, CipherMode cipherMode,
                               PaddingMode paddingMode)
    : initVector(std::move(initVector)), cipherMode(cipherMode), paddingMode(paddingMode) {
    // The parameter has been moved from by now, so this-> is needed to test the field.
    Require(HasLegalSize(this->initVector), kBadVector);
}

CryptoAes::CryptoAes(const std::string& initVector, CipherMode cipherMode, PaddingMode paddingMode)
    : CryptoRijndael(initVector, cipherMode, paddingMode) {
    // The base also accepts 24 and 32, so the narrower rule is checked here after it.
    Require(initVector.size() == kAesBlock, kBadVector);
}

std::string CryptoRijndael::Encrypt(const std::string& plainText,
                                    const std::string& encryptionKey) const {
    Require(HasLegalSize(encryptionKey), kBadKey);
    Require(!IsBlank(plainText), "Invalid Text to Encrypt.");
    if (IsStandardAes()) return AesEncrypt(plainText, encryptionKey, initVector);
    return Run(true, Pad(plainText), encryptionKey);
}

std::string CryptoRijndael::EncryptToString(const std::string& plainText,
                                            const std::string& encryptionKey) const {
    return ToBase64(Encrypt(plainText, encryptionKey));
}

std::string CryptoRijndael::DecryptToString(const std::string& cipherText,
                                            const std::string& encryptionKey) const {
    const auto bytes = FromBase64(cipherText);
    // Empty data is refused here because Unpad reads the last byte.
    Require(bytes && !bytes->empty(), kBadData);
    Require(HasLegalSize(encryptionKey), kBadKey);
    if (!IsStandardAes()) return Unpad(Run(false, *bytes, encryptionKey));
    const auto text = AesDecrypt(*bytes, encryptionKey, initVector);
    Require(text.has_value(), kBadData);
    return *text;
}

bool CryptoRijndael::IsStandardAes() const {
    return initVector.size() == kAesBlock && cipherMode == CipherMode::CBC &&
           paddingMode == PaddingMode::PKCS7;
}

std::string CryptoRijndael::Pad(std::string bytes) const {
    // For a 16-byte block, 20 bytes need 12 more, and 16 bytes get a full block of 16, so that a
    // count can always be read back.
    const std::size_t count = initVector.size() - bytes.size() % initVector.size();
    if (paddingMode == PaddingMode::None) return bytes;
    // The remainder turns a full extra block into none: text that already fits stays as it is.
    if (paddingMode == PaddingMode::Zeros) return bytes.append(count % initVector.size(), '\0');

    const char mark = static_cast<char>(count);
    if (paddingMode == PaddingMode::ISO10126) return bytes + Random::SecureBytes(count - 1) + mark;
    return bytes.append(count - 1, paddingMode == PaddingMode::PKCS7 ? mark : '\0') + mark;
}

std::string CryptoRijndael::Unpad(std::string bytes) const {
    // Neither mode records a count, so there is nothing to strip by, and added zeros stay in the
    // text.
    if (paddingMode == PaddingMode::None || paddingMode == PaddingMode::Zeros) return bytes;
    const std::size_t count = static_cast<unsigned char>(bytes.back());
    // Run has returned whole blocks, so a count within one block is never more than the bytes
    // there are.
    Require(count >= 1 && count <= initVector.size(), kBadData);
    std::string text = bytes.substr(0, bytes.size() - count);
    // Padding the text again must give the same bytes, which checks every filler byte. ISO10126
    // fills with random bytes, so only its count can be checked.
    Require(paddingMode == PaddingMode::ISO10126 || Pad(text) == bytes, kBadData);
    return text;
}

std::string CryptoRijndael::Run(bool encrypts, const std::string& bytes,
                                const std::string& key) const {
    const std::size_t block = initVector.size();
    // With PaddingMode::None this is where text of an uneven length is refused.
    Require(bytes.size() % block == 0, "The data is not a whole number of blocks.");
    const RijndaelBlockCipher cipher(key, block);
    const bool isStream = cipherMode == CipherMode::OFB || cipherMode == CipherMode::CFB;
    // The stream modes advance by an eighth of a block: 2 bytes for a block of 16, 3 for 24, 4 for
    // 32. Each divides its block, so the last step is full too.
    const std::size_t step = isStream ? block / 8 : block;

    std::string feedback = initVector;
    std::string result;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::string in = bytes.substr(at, step);
        std::string out;
        if (isStream) {
            // Both directions encrypt the feedback here, since applying the same mask twice gives
            // back the input.
            const std::string mask = cipher.Encrypt(feedback).substr(0, step);
            out = Xor(in, mask);
            // The feedback drops its first step bytes and takes in as many new ones. OFB adds the
            // mask; CFB adds the cipher text, which is the output when encrypting and the input
            // when decrypting.
            feedback = feedback.substr(step) + (cipherMode == CipherMode::OFB ? mask
                                                : encrypts                    ? out
                                                                              : in);
        } else if (cipherMode == CipherMode::CBC) {
            // The feedback is the previous cipher block, or the vector for the first, so blocks
            // must be handled in order.
            out = encrypts ? cipher.Encrypt(Xor(in, feedback)) : Xor(cipher.Decrypt(in), feedback);
            feedback = encrypts ? out : in;
        } else {
            out = encrypts ? cipher.Encrypt(in) : cipher.Decrypt(in);
        }
        result += out;
    }
    return result;
}

}  // namespace corvane::persistence
