/*
 * Loads a stored song by name and decrypts it, reporting a missing resource and an empty
 * decryption result alike as nullopt.
 */
#include "core/SongResource.h"

#include "core/CryptoHelper.h"

std::optional<std::vector<std::uint8_t>> SongResource::Bytes(
    const platform::ResourceStore& resources, const std::string& name) {
    std::optional<std::vector<std::uint8_t>> resource = resources.LoadBytes(name);
    if (!resource)
        return std::nullopt;
    std::vector<std::uint8_t> bytes = CryptoHelper::DecryptToBytes(*resource);
    // The encrypted copy is released here, before the return.
    resource.reset();
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}
