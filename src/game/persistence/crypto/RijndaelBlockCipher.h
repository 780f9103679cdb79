#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::persistence {

/// Rijndael on single blocks of 16, 24 or 32 bytes; OpenSSL knows only the first size.
class RijndaelBlockCipher {
public:
    RijndaelBlockCipher(const std::string& key, std::size_t blockSize);

    std::string Encrypt(std::string block) const;
    std::string Decrypt(std::string block) const;

private:
    void AddRoundKey(std::string& block, std::size_t round) const;

    std::size_t rounds;
    std::vector<std::uint8_t> roundKeys;
};

}  // namespace corvane::persistence
