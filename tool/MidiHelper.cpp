#include "tool/MidiHelper.h"

#include <optional>

#include "core/CryptoHelper.h"
#include "core/MidiLyrics.h"
#include "midi/MidiFile.h"
#include "tool/CreditFilter.h"
#include "tool/LyricText.h"

using core::CryptoHelper;
using core::MidiLyrics;

namespace tool {

namespace fs = std::filesystem;

MidiHelper* MidiHelper::instance = nullptr;

namespace {

constexpr double kPauseBetweenFiles = 0.1;

std::string FileName(const fs::path& file) {
    return file.filename().string();
}

}  // namespace

// Both phrase lists are copied, but the loop, the file requests and the log are held by reference
// and must outlive this object, whose destructor still uses the loop and the log.
MidiHelper::MidiHelper(platform::FrameLoop& loop, platform::FileRequests& files, platform::Log& log,
                       const CreditLists& credits)
    : filter(credits.whole), filter2(credits.part), loop_(loop), files_(files), log_(log) {
    if (instance == nullptr)
        instance = this;
    update_ = loop_.AddUpdate([this](double) { CheckFlags(); });
}

MidiHelper::~MidiHelper() {
    // The update callback and the running jobs refer to this object, so they are ended before
    // anything else. Syncing after that covers whatever the stopped jobs had written.
    loop_.RemoveUpdate(update_);
    for (auto job : jobs_)
        loop_.Stop(job);
    std::string error;
    // A failure here can only be logged, because an exception must not leave a destructor.
    if (written_.HasUnsynced() && !written_.Sync(error))
        log_.Error("results not synced: " + error);
    if (instance == this)
        instance = nullptr;
}

void MidiHelper::CheckFlags() {
    // Reading and clearing the flag in one step gives one run per raise. Each job takes the path
    // by value, so changing pathMidi later does not affect a running job.
    if (std::exchange(isRun, false)) {
        LoadMidi([this] { log_.Info("Finish"); }, pathMidi);
    }
    if (std::exchange(isEncrypt, false))
        StartJob(LoadEncrypt(pathMidi));
    if (std::exchange(isGenerateList, false))
        StartJob(GenerateList(pathMidi));
    if (std::exchange(isExecAsliSemua, false))
        StartJob(DoLoadMidiFolder(nullptr, pathMidi));
    if (std::exchange(isRunFilterLirik, false)) {
        StartJob(FilterLirik(pathMidi, [this] { log_.Info("Done"); }));
    }
}

void MidiHelper::StartJob(platform::Routine job) {
    std::erase_if(jobs_, [this](platform::RoutineHandle h) { return !loop_.IsRunning(h); });
    const platform::RoutineHandle handle = loop_.Start(SyncedAtEnd(std::move(job)));
    // A job may already be over when Start returns, and then there is no handle worth keeping.
    if (loop_.IsRunning(handle))
        jobs_.push_back(handle);
}

// The sync is asked of the whole shared batch, not just this job's files. Throwing on failure
// makes an unsynced result count as a failed job.
platform::Routine MidiHelper::SyncedAtEnd(platform::Routine job) {
    co_await job;
    std::string error;
    if (!written_.Sync(error))
        throw std::runtime_error("results not synced: " + error);
}

bool MidiHelper::IsBusy() const {
    // Handles of ended jobs stay in the list until the next StartJob, so the loop is asked about
    // each one instead of testing whether the list is empty.
    for (auto job : jobs_) {
        if (loop_.IsRunning(job))
            return true;
    }
    return false;
}

void MidiHelper::LoadMidi(Action actionOnLoad, std::string path) {
    StartJob(DoLoadMidiFolder(std::move(actionOnLoad), std::move(path)));
}

platform::Routine MidiHelper::DoLoadMidiFolder(Action actionOnLoad, std::string path) {
    for (const auto& file : ListFiles(path)) {
        const fs::path extension = file.extension();
        // The comparison is case-sensitive: "a.mid" is taken and "a.MID" is passed over.
        if (extension == ".kar" || extension == ".mid") {
            co_await DoLoadMidi(actionOnLoad, FileName(file), path);
        }
        // Skipped files are followed by the pause too, so 30 files of whatever type add about 3
        // seconds of loop time.
        co_await platform::WaitSeconds{kPauseBetweenFiles};
    }
}

platform::Routine MidiHelper::DoLoadMidi(Action actionOnLoad, std::string fileName,
                                         std::string pathName) {
    auto request = files_.Read(pathName + fileName);
    co_await platform::WaitFor(*request);
    if (request->Succeeded()) {
        std::optional<midi::MidiFile> song;
        try {
            song = midi::MidiFile::Load(request->Bytes());
        } catch (const std::exception&) {
            log_.Info("File midi error!!");
        }
        if (song) {
            MakeFolder(pathName + "hasil");
            Write(pathName + "hasil/" + fs::path(fileName).stem().string() + ".txt",
                  MidiLyrics::Text(MidiLyrics::Events(*song)));
        }
    }
    if (actionOnLoad)
        actionOnLoad();
}

platform::Routine MidiHelper::FilterLirik(std::string path, Action DOne) {
    for (const auto& file : ListFiles(path)) {
        if (file.extension() != ".txt")
            continue;
        auto request = files_.Read(file);
        co_await platform::WaitFor(*request);
        if (!request->Succeeded())
            continue;
        LyricText::Read lyric = LyricText::Parse(request->Text());
        // The filter has to run before the two writes, since both outputs are made from the same
        // fragments.
        CreditFilter(filter, filter2, log_).Apply(lyric.fragments, lyric.joined);
        MakeFolder(path + "hasil");
        MakeFolder(path + "tes");
        Write(path + "hasil/" + FileName(file), LyricText::Write(lyric.fragments));
        Write(path + "tes/" + FileName(file), LyricText::Plain(lyric.fragments));
    }
    if (DOne)
        DOne();
}

platform::Routine MidiHelper::LoadEncrypt(std::string path) {
    for (const auto& file : ListFiles(path)) {
        if (file.extension() != ".mid")
            continue;
        auto request = files_.Read(file);
        co_await platform::WaitFor(*request);
        if (!request->Succeeded())
            continue;
        std::vector<std::uint8_t> scrambled;
        try {
            scrambled = CryptoHelper::EncryptToBytes(request->Bytes());
        } catch (const std::invalid_argument&) {
            // Too short to be a MIDI file: the scramble cannot be undone from so few bytes.
            log_.Warning(FileName(file) + ": too short to scramble, skipped");
            continue;
        }
        MakeFolder(path + "hasilencrypt");
        // The explicit size keeps zero bytes inside the scrambled data from ending the content
        // early.
        Write(path + "hasilencrypt/" + FileName(file),
              std::string_view(reinterpret_cast<const char*>(scrambled.data()), scrambled.size()));
    }
}

platform::Routine MidiHelper::GenerateList(std::string path) {
    std::string text = "name,artist,filemidi,urlmidi\n";
    for (const auto& file : ListFiles(path)) {
        if (file.extension() != ".bytes")
            continue;
        const std::string name = FileName(file);
        if (name.find_first_of("\r\n") != std::string::npos) {
            // A line break would end the catalogue line early and start a made-up one.
            log_.Warning(name + ": line break in the file name, left out of the catalogue");
            continue;
        }
        // Unlike a line break, a comma only causes a warning; the entry is still written.
        if (name.find(',') != std::string::npos) {
            log_.Warning(name + ": comma in the file name, the app will skip this song");
        }
        text += CatalogueLine(name);
    }
    MakeFolder(path + "hasil");
    Write(path + "hasil/ListData.txt", text);
    // Nothing here waits, so this statement is what makes the function a coroutine.
    co_return;
}

std::string MidiHelper::CatalogueLine(const std::string& fileName) {
    const auto [name, artist] = TitleAndArtist(fs::path(fileName).stem().string());
    return name + ',' + artist + ',' + fileName + ",\n";
}

std::pair<std::string, std::string> MidiHelper::TitleAndArtist(std::string name) {
    for (std::size_t at; (at = name.find(".mid")) != std::string::npos;)
        name.erase(at, 4);
    std::string artist;
    if (name.find('-') != std::string::npos) {
        std::string separator = "-";
        if (name.find(" - ") != std::string::npos) {
            for (std::size_t at; (at = name.find(" - ")) != std::string::npos;) {
                name.replace(at, 3, "|");
            }
            separator = "|";
        }
        const std::size_t first = name.find(separator);
        const std::size_t second = name.find(separator, first + 1);
        artist = name.substr(first + 1, second == std::string::npos ? second : second - first - 1);
        name.erase(first);
    }
    return {name, artist};
}

std::vector<fs::path> MidiHelper::ListFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code ec;
        // With the error code, an entry whose status cannot be read is left out instead of
        // throwing. A folder that cannot be opened still throws from the iterator.
        if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    return files;
}

void MidiHelper::MakeFolder(const std::string& folder) {
    // An existing folder is no error, so jobs can call this again for every file.
    fs::create_directories(folder);
}

void MidiHelper::Write(const fs::path& file, std::string_view content) {
    std::string error;
    // The exception ends the calling job, leaving its remaining files unprocessed.
    if (!written_.Write(file, content, error))
        throw std::runtime_error(error);
}

}  // namespace tool
