/*
 * Turns a file or a text into a JSON object, or into an error that names its source, and moves a
 * file out of the way under a free name. Read loads the text within the size limit and leaves the
 * rest to Parse, which drives an OrderedJsonBuilder and then checks how it ended.
 */
#include "platform/storage/JsonObjectFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "platform/FileRequests.h"
#include "platform/storage/OrderedJsonBuilder.h"

namespace platform {

namespace {

constexpr const char* kUnreadableSuffix = ".unreadable";
// Kept copies beyond this many are not piled up further.
constexpr int kMostKeptCopies = 100;

// For "save.json" copy 1 is "save.json.unreadable" and copy 2 is "save.json.unreadable.2".
std::filesystem::path KeptName(const std::filesystem::path& file, int copy) {
    std::string name = file.string() + kUnreadableSuffix;
    if (copy > 1)
        name += "." + std::to_string(copy);
    return name;
}

}  // namespace

std::optional<nlohmann::ordered_json> JsonObjectFile::Read(const std::filesystem::path& file,
                                                           std::string& error) {
    std::string text;
    if (!ReadWholeFile(file, text, error, kMostBytes))
        return std::nullopt;
    return Parse(text, file.string(), error);
}

std::optional<nlohmann::ordered_json> JsonObjectFile::Parse(std::string_view text,
                                                            const std::string& source,
                                                            std::string& error) {
    OrderedJsonBuilder builder(kMaxDepth);
    nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder);
    // The builder records how the parse ended, so its state is asked instead of the parser's
    // result. Depth comes first because such a stop leaves Error() empty and Take() null, which
    // would otherwise be reported as not being an object.
    if (builder.TooDeep()) {
        error = source + " nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    if (!builder.Error().empty()) {
        error = source + ": " + builder.Error();
        return std::nullopt;
    }
    nlohmann::ordered_json json = builder.Take();
    if (!json.is_object()) {
        error = source + " is not a JSON object";
        return std::nullopt;
    }
    return json;
}

std::optional<std::filesystem::path> JsonObjectFile::KeepAside(const std::filesystem::path& file,
                                                               std::string& error) {
    for (int copy = 1; copy <= kMostKeptCopies; ++copy) {
        const std::filesystem::path kept = KeptName(file, copy);
        // The kernel checks that the name is free and renames in one step, so a copy that appears
        // at that moment is not overwritten. Only a taken name leads to the next number; other
        // errors end the search.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            return kept;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = std::to_string(kMostKeptCopies) + " unreadable copies are kept already";
    return std::nullopt;
}

}  // namespace platform
