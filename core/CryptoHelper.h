#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace core {

// The light scramble of song resources: two filler bytes inserted at fixed positions near the
// start of the MIDI file, so that stored songs are not plain MIDI files.
class CryptoHelper {
public:
    // Where the filler bytes sit in the scrambled form; the second counts after the first.
    static constexpr std::size_t kFirstFiller = 3;
    static constexpr std::size_t kSecondFiller = 9;

    // The plain file with the two filler bytes inserted. Throws std::invalid_argument naming
    // "AESCrypto" for a missing array, and for one too short to hold both fillers.
    static std::vector<std::uint8_t> EncryptToBytes(const std::vector<std::uint8_t>* encryptData);
    static std::vector<std::uint8_t> EncryptToBytes(const std::vector<std::uint8_t>& encryptData) {
        return EncryptToBytes(&encryptData);
    }

    // The scrambled file with the two filler bytes removed; an input too short to hold them gives
    // an empty result. Throws std::invalid_argument naming "AESCrypto" for a missing array.
    static std::vector<std::uint8_t> DecryptToBytes(const std::vector<std::uint8_t>* cipherData);
    static std::vector<std::uint8_t> DecryptToBytes(const std::vector<std::uint8_t>& cipherData) {
        return DecryptToBytes(&cipherData);
    }
};

}  // namespace core
