/*
 * Puts two filler bytes into a byte array and takes them out again. Both directions share the
 * header's positions, so decryption undoes whatever encryption accepts.
 */
#include "core/CryptoHelper.h"

#include <string>

namespace core {

namespace {

constexpr std::uint8_t kFiller[2] = {0x4B, 0x52};

void RejectMissing(const std::vector<std::uint8_t>* data) {
    if (data == nullptr)
        throw std::invalid_argument("Encryption String (Parameter 'AESCrypto')");
}

}  // namespace

std::vector<std::uint8_t> CryptoHelper::EncryptToBytes(
    const std::vector<std::uint8_t>* encryptData) {
    RejectMissing(encryptData);
    const auto& plain = *encryptData;
    // Seven bytes give 7 + 2 = 9 and are refused: with the first filler in they make 8, and
    // position 9 would lie past the end. Eight pass, and the second filler lands last.
    if (plain.size() + 2 <= kSecondFiller) {
        throw std::invalid_argument("too short to scramble: " + std::to_string(plain.size()) +
                                    " bytes");
    }
    std::vector<std::uint8_t> out(plain.begin(), plain.end());
    out.insert(out.begin() + kFirstFiller, kFiller[0]);
    out.insert(out.begin() + kSecondFiller, kFiller[1]);
    return out;
}

std::vector<std::uint8_t> CryptoHelper::DecryptToBytes(
    const std::vector<std::uint8_t>* cipherData) {
    RejectMissing(cipherData);
    const auto& cipher = *cipherData;
    if (cipher.size() <= kSecondFiller)
        return {};
    std::vector<std::uint8_t> out;
    out.reserve(cipher.size() - 2);
    for (std::size_t at = 0; at < cipher.size(); ++at) {
        // Goes by position alone; the bytes dropped are not compared with the fillers.
        if (at != kFirstFiller && at != kSecondFiller)
            out.push_back(cipher[at]);
    }
    return out;
}

}  // namespace core
