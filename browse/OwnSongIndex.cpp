/*
 * Turns the song folders and the files found in them into lines of text and back. Write passes
 * what Text builds to an atomic file write; Read checks the file's kind and size, loads it whole
 * and leaves the lines to Parse. Text and Parse must agree on the order and number of fields, so a
 * change to one needs the same change in the other. A single bad line refuses the whole content,
 * so the caller gets a reason instead of part of a list.
 */
#include "browse/OwnSongIndex.h"

#include <charconv>
#include <fstream>

#include "platform/storage/AtomicFile.h"

namespace browse {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "karaoke own songs 1";

// The tab goes in front, so an empty field still leaves its tab and keeps its place in the line.
// With line feeds and tabs escaped, Parse can cut the text into lines, and Fields a line into
// fields, before anything is unescaped.
void AppendField(std::string& out, std::string_view field) {
    out += '\t';
    for (char c : field) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
}

void AppendNumber(std::string& out, std::int64_t number) {
    out += '\t';
    out += std::to_string(number);
}

// The fields of one line, unescaped; none when an escape is broken.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    // One field is there from the start and each tab adds one. An empty line gives one empty
    // field, so the first field can be looked at without asking for the count.
    std::vector<std::string> fields(1);
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '\t') {
            fields.emplace_back();
        } else if (c != '\\') {
            fields.back() += c;
        } else if (++at < line.size() && (line[at] == '\\' || line[at] == 't' || line[at] == 'n')) {
            // The index now stands on the character after the backslash, so the loop goes on
            // behind the pair.
            fields.back() += line[at] == 't' ? '\t' : line[at] == 'n' ? '\n' : '\\';
        } else {
            return std::nullopt;
        }
    }
    return fields;
}

// The number must fill the field: "12" is taken, while "", "12x", " 12" and a value too large for
// the type are refused, as is "-1" for an unsigned type.
template <typename Number>
bool ToNumber(const std::string& field, Number& number) {
    const auto [end, fault] = std::from_chars(field.data(), field.data() + field.size(), number);
    return fault == std::errc() && end == field.data() + field.size();
}

bool ToSong(const std::vector<std::string>& fields, std::size_t folders, OwnSong& song) {
    const bool readable = fields[0] == "song";
    // The count is checked first, as the fields after it are read by position. A folder number
    // must be below the count of folders read so far: with 2 folders, 0 and 1 pass.
    if (fields.size() != (readable ? 8u : 6u) || !ToNumber(fields[1], song.folder) ||
        song.folder >= folders || !ToNumber(fields[2], song.size) ||
        !ToNumber(fields[3], song.modified))
        return false;
    if (!readable) {
        song.path = fields[4];
        song.reason = fields[5];
        return !song.reason.empty();
    }
    song.path = fields[5];
    song.title = fields[6];
    song.artist = fields[7];
    return ToNumber(fields[4], song.milliseconds);
}

}  // namespace

std::optional<OwnSongIndex::Content> OwnSongIndex::Read(const fs::path& file, std::string& error) {
    std::error_code fault;
    const fs::file_status status = fs::status(file, fault);
    if (!fs::exists(status))
        return Content{};
    // Stays 0 for a folder or a device, whose size is not asked for, so the message below names
    // the kind and not the size.
    const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(file, fault) : 0;
    if (!fs::is_regular_file(status) || fault || size > kMostBytes) {
        error = file.string() +
                (size > kMostBytes
                     ? ": larger than the " + std::to_string(kMostBytes) + " bytes it may be"
                     : ": not a plain file that can be read");
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened, or that became shorter since its size was taken, fails here.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::optional<Content> content = Parse(text, error);
    if (!content)
        error = file.string() + ": " + error;
    return content;
}

std::optional<OwnSongIndex::Content> OwnSongIndex::Parse(std::string_view text,
                                                         std::string& error) {
    Content content;
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Text ends each line with a line feed, so a last line without one points to a file that
        // was cut short.
        if (end == std::string_view::npos) {
            error = "the last line has no end";
            return std::nullopt;
        }
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++number;
        if (number == 1) {
            if (line != kHeader) {
                error = "not an index of song folders";
                return std::nullopt;
            }
            continue;
        }
        const std::optional<std::vector<std::string>> fields = Fields(line);
        bool good = fields.has_value();
        if (good && (*fields)[0] == "folder" && fields->size() == 2 && content.songs.empty()) {
            content.folders.push_back((*fields)[1]);
        } else if (good && ((*fields)[0] == "song" || (*fields)[0] == "unread")) {
            good = ToSong(*fields, content.folders.size(), content.songs.emplace_back());
        } else {
            good = false;
        }
        if (!good) {
            error = "line " + std::to_string(number) + " is no record";
            return std::nullopt;
        }
    }
    if (number == 0) {
        error = "empty";
        return std::nullopt;
    }
    return content;
}

std::string OwnSongIndex::Text(const Content& content) {
    std::string text(kHeader);
    text += '\n';
    for (const std::string& folder : content.folders) {
        text += "folder";
        AppendField(text, folder);
        text += '\n';
    }
    for (const OwnSong& song : content.songs) {
        text += song.Readable() ? "song" : "unread";
        AppendNumber(text, song.folder);
        AppendNumber(text, static_cast<std::int64_t>(song.size));
        AppendNumber(text, song.modified);
        if (song.Readable()) {
            AppendNumber(text, song.milliseconds);
            AppendField(text, song.path);
            AppendField(text, song.title);
            AppendField(text, song.artist);
        } else {
            AppendField(text, song.path);
            AppendField(text, song.reason);
        }
        text += '\n';
    }
    return text;
}

bool OwnSongIndex::Write(const fs::path& file, const Content& content, std::string& error) {
    return platform::WriteFileAtomically(file, Text(content), error);
}

}  // namespace browse
