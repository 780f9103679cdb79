/*
 * Wraps OpenSSL for AES in CBC mode, Base64, SHA-256 and scrypt, with byte strings going in and
 * out. Both AES directions share one routine, and sealing builds on it by putting a random vector
 * in front of the encrypted bytes, where opening looks for it. Malformed input gives an empty
 * result, while a key or vector of the wrong size throws.
 */
#include "engine/support/Crypto.h"

#include <fmt/core.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/support/Random.h"

namespace corvane::engine {

namespace {

constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kHashSize = 32;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::optional<std::string> RunAes(bool encrypts, std::string_view bytes, std::string_view key,
                                  std::string_view iv) {
    // The key's length alone selects the AES variant.
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                               : key.size() == 24 ? EVP_aes_192_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    if (!cipher || iv.size() != kAesBlock) {
        throw std::invalid_argument("AES needs a key of 16, 24 or 32 bytes and a vector of 16");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so 16 bytes encrypt to 32; one spare block is enough in either
    // direction.
    std::string result(bytes.size() + kAesBlock, '\0');
    int body = 0;
    int tail = 0;
    // Update writes the body and Final the last block after it. When decrypting, Final removes the
    // padding and fails if it is malformed or the input was not whole blocks.
    if (!EVP_CipherInit(context.get(), cipher, In(key), In(iv), encrypts) ||
        !EVP_CipherUpdate(context.get(), Out(result), &body, In(bytes), bytes.size()) ||
        !EVP_CipherFinal(context.get(), Out(result) + body, &tail)) {
        return std::nullopt;
    }
    result.resize(body + tail);
    return result;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Four letters for each three bytes begun, and one more for the zero that EVP_EncodeBlock puts
    // at the end. For 5 bytes that is 9, cut to 8 on the next line.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string packed(text);
    std::erase_if(packed, [](unsigned char letter) { return std::isspace(letter); });
    // Without any '=' the search gives npos, which min turns into the full length, so the padding
    // is 0.
    const std::size_t end = std::min(packed.find('='), packed.size());
    const std::size_t padding = packed.size() - end;
    const auto isDigit = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; };
    // Whitespace is gone by now. What remains must be whole groups of four with at most two '=',
    // all at the end.
    if (packed.size() % 4 != 0 || padding > 2 ||
        packed.find_first_not_of('=', end) != packed.npos ||
        !std::all_of(packed.begin(), packed.begin() + end, isDigit)) {
        return std::nullopt;
    }
    std::string bytes(packed.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(Out(bytes), In(packed), packed.size()) < 0) return std::nullopt;
    // The decoder fills whole triples and counts padding as zero bytes. "aGk=" gives 3 bytes, of
    // which the 2 of "hi" are kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    // Always two digits, so 10 becomes "0a". As unsigned char, bytes from 128 up do not turn
    // negative.
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

std::string AesEncrypt(std::string_view bytes, std::string_view key, std::string_view iv) {
    auto encrypted = RunAes(true, bytes, key, iv);
    // With a good key and vector only the library itself can fail.
    if (!encrypted) throw std::runtime_error("AES encryption failed");
    return std::move(*encrypted);
}

std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view key,
                                      std::string_view iv) {
    return RunAes(false, bytes, key, iv);
}

// Runs each key size once and drops the result, so the library's first-use work is done before
// real data comes.
void ReadyAes() {
    const std::string block(kAesBlock, '\0');
    for (const std::size_t keySize : {16, 24, 32})
        RunAes(true, block, std::string(keySize, '\0'), block);
}

std::string AesSeal(std::string_view bytes, std::string_view key) {
    // A new vector each time, so sealing the same bytes twice gives different results. It need not
    // be secret, but opening needs it.
    const std::string iv = Random::SecureBytes(kAesBlock);
    return iv + AesEncrypt(bytes, key, iv);
}

std::optional<std::string> AesOpen(std::string_view sealed, std::string_view key) {
    // The least that sealing can produce: the vector and one block, as even empty input gets a
    // block of padding.
    if (sealed.size() < 2 * kAesBlock) return std::nullopt;
    return AesDecrypt(sealed.substr(kAesBlock), key, sealed.substr(0, kAesBlock));
}

std::string Sha256(std::string_view bytes) {
    std::string hash(kHashSize, '\0');
    EVP_Digest(bytes.data(), bytes.size(), Out(hash), nullptr, EVP_sha256(), nullptr);
    return hash;
}

// The same password and salt always give the same hash, so changing the cost or block size would
// make hashes stored earlier stop matching. These values need 128 * 8 * 16384 bytes, or 16 MiB,
// for each call.
std::string HashPassword(std::string_view password, std::string_view salt) {
    constexpr int kCost = 1 << 14;
    constexpr int kBlockSize = 8;
    std::string hash(kHashSize, '\0');
    if (!EVP_PBE_scrypt(password.data(), password.size(), In(salt), salt.size(), kCost, kBlockSize,
                        1, 0, Out(hash), hash.size())) {
        throw std::runtime_error("the password could not be hashed");
    }
    return hash;
}

bool SecretsMatch(std::string_view a, std::string_view b) {
    // The sizes come first because the comparison reads a.size() bytes from both. Its time does
    // not depend on where the contents differ, unlike that of ==.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace corvane::engine
