/*
 * Encrypts and decrypts one block with round keys that the constructor expands once from the key.
 * A block is laid out by columns: byte `at` lies in row `at % 4` and column `at / 4`. `Encrypt`
 * goes through the rounds upwards and `Decrypt` undoes them downwards, step by step. Both read the
 * same round keys and substitution tables and change neither. The block passed in must have the
 * `blockSize` given to the constructor, or the round keys are read at the wrong offsets.
 */
#include "game/persistence/crypto/RijndaelBlockCipher.h"

#include <algorithm>
#include <array>
#include <bit>

namespace corvane::persistence {
namespace {

using Byte = std::uint8_t;
using Word = std::array<Byte, 4>;

/// In the field of 256 elements.
Byte Multiply(Byte a, Byte b) {
    Byte product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        // Doubles `a`; a bit shifted out of the byte is folded back in as 0x1b, so 0x80 times 2
        // gives 0x1b.
        a = static_cast<Byte>(a << 1 ^ (a & 0x80 ? 0x1b : 0));
    }
    return product;
}

struct Boxes {
    Boxes() {
        for (int value = 0; value < 256; ++value) {
            // Zero has no inverse and keeps 0, so it maps to 0x63. For 1 the inverse is 1, its
            // five rotations combine to 0x1f, and the result is 0x7c.
            Byte inverse = 0;
            while (value != 0 && Multiply(value, inverse) != 1) ++inverse;
            Byte mapped = 0x63;
            for (int turn = 0; turn < 5; ++turn) mapped ^= std::rotl(inverse, turn);
            forward[value] = mapped;
            backward[mapped] = value;
        }
    }

    std::array<Byte, 256> forward;
    std::array<Byte, 256> backward;
};

const Boxes& SubstitutionBoxes() {
    static const Boxes boxes;
    return boxes;
}

/// Substitutes every byte and shifts the rows, or undoes both.
void SubstituteAndShift(std::string& block, bool undoes) {
    const std::size_t columns = block.size() / 4;
    // Blocks of 32 bytes shift their last two rows one column further than the smaller sizes.
    const Word shifts = columns == 8 ? Word{0, 1, 3, 4} : Word{0, 1, 2, 3};
    const std::string before = block;
    for (std::size_t at = 0; at < block.size(); ++at) {
        // The same row, some columns to the right, wrapping round: in 16 bytes, position 13 takes
        // from (13 + 4) % 16 = 1.
        const std::size_t from = (at + 4 * shifts[at % 4]) % block.size();
        if (undoes) {
            block[from] = SubstitutionBoxes().backward[Byte(before[at])];
        } else {
            block[at] = SubstitutionBoxes().forward[Byte(before[from])];
        }
    }
}

void MixColumns(std::string& block, Word factors) {
    // Each new byte needs all four old bytes of its column, so they are read from a copy.
    const std::string before = block;
    for (std::size_t at = 0; at < block.size(); ++at) {
        block[at] = 0;
        for (std::size_t i = 0; i < 4; ++i)
            block[at] ^= Multiply(before[at / 4 * 4 + (at + i) % 4], factors[i]);
    }
}

}  // namespace

RijndaelBlockCipher::RijndaelBlockCipher(const std::string& key, std::size_t blockSize)
    : rounds(std::max(key.size(), blockSize) / 4 + 6), roundKeys(key.begin(), key.end()) {
    Byte roundConstant = 1;
    // One round key more than there are rounds: a 16-byte key and block make 10 rounds and 176
    // bytes.
    while (roundKeys.size() < blockSize * (rounds + 1)) {
        Word word;
        std::copy(roundKeys.end() - 4, roundKeys.end(), word.begin());
        const std::size_t offset = roundKeys.size() % key.size();
        // A 32-byte key has an extra substitution halfway through each key length, without
        // rotation or constant.
        if (offset == 0 || (key.size() == 32 && offset == 16)) {
            for (Byte& byte : word) byte = SubstitutionBoxes().forward[byte];
        }
        if (offset == 0) {
            std::ranges::rotate(word, word.begin() + 1);
            word[0] ^= roundConstant;
            roundConstant = Multiply(roundConstant, 2);
        }
        // The size grows with each byte, so the index moves along one key length behind.
        for (const Byte byte : word)
            roundKeys.push_back(byte ^ roundKeys[roundKeys.size() - key.size()]);
    }
}

std::string RijndaelBlockCipher::Encrypt(std::string block) const {
    AddRoundKey(block, 0);
    for (std::size_t round = 1; round <= rounds; ++round) {
        SubstituteAndShift(block, false);
        // The last round does not mix columns; `Decrypt` must skip the same one.
        if (round < rounds) MixColumns(block, {2, 3, 1, 1});
        AddRoundKey(block, round);
    }
    return block;
}

std::string RijndaelBlockCipher::Decrypt(std::string block) const {
    for (std::size_t round = rounds; round >= 1; --round) {
        AddRoundKey(block, round);
        if (round < rounds) MixColumns(block, {14, 11, 13, 9});
        SubstituteAndShift(block, true);
    }
    AddRoundKey(block, 0);
    return block;
}

void RijndaelBlockCipher::AddRoundKey(std::string& block, std::size_t round) const {
    for (std::size_t at = 0; at < block.size(); ++at)
        block[at] ^= roundKeys[round * block.size() + at];
}

}  // namespace corvane::persistence
