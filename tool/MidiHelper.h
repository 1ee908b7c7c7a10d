#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Log.h"
#include "platform/storage/FileBatch.h"
#include "tool/CreditLists.h"

namespace tool {

// The content tool: batch jobs over a folder of songs, started by trigger flags that it notices
// in the next frame. The jobs run as step routines on the frame loop and write their results into
// subfolders named by appending to `pathMidi`.
class MidiHelper {
public:
    // A fragment read back from a lyric text file by the credit filter.
    struct itemLirik {
        std::int64_t pos = 0;  // lyric time
        std::string data;
    };
    using Action = std::function<void()>;

    MidiHelper(platform::FrameLoop& loop, platform::FileRequests& files, platform::Log& log,
               const CreditLists& credits);
    MidiHelper(const MidiHelper&) = delete;
    MidiHelper& operator=(const MidiHelper&) = delete;
    ~MidiHelper();

    // The first tool object created; later ones leave it in place.
    static MidiHelper* instance;

    std::string pathMidi;              // the folder to work on, ending in a path separator
    bool isRun = false;                // extraction, logging "Finish" after each MIDI file
    bool isExecAsliSemua = false;      // extraction without the per-file line
    bool isRunFilterLirik = false;     // credit filter, logging "Done" at the end
    bool isEncrypt = false;            // scrambling
    bool isGenerateList = false;       // catalogue
    std::vector<std::string> filter;   // credit phrases matched against whole fragments or runs
    std::vector<std::string> filter2;  // credit phrases matched inside fragments

    // Starts the extraction job on `path`.
    void LoadMidi(Action actionOnLoad, std::string path);
    // Extracts the lyric text of every ".mid" and ".kar" file directly in `path`.
    platform::Routine DoLoadMidiFolder(Action actionOnLoad, std::string path);
    // Writes pathName + "hasil/" + the file's base name + ".txt"; runs the action in any case.
    platform::Routine DoLoadMidi(Action actionOnLoad, std::string fileName, std::string pathName);
    // Removes credit lines from every ".txt" lyric file directly in `path`.
    platform::Routine FilterLirik(std::string path, Action DOne);
    // Writes the scrambled form of every ".mid" file directly in `path` to path + "hasilencrypt/".
    platform::Routine LoadEncrypt(std::string path);
    // Writes the catalogue of the ".bytes" files directly in `path` to path + "hasil/ListData.txt".
    platform::Routine GenerateList(std::string path);

    // The title and artist the catalogue gives a song named `name` (its file name without the
    // extension): every ".mid" removed, then split at the first " - ", or else the first "-".
    static std::pair<std::string, std::string> TitleAndArtist(std::string name);

    // True while a started job has not ended.
    bool IsBusy() const;

private:
    void CheckFlags();
    void StartJob(platform::Routine job);
    // Runs the job, then makes what it wrote durable; what a failed or stopped job wrote is
    // synced when the tool goes away.
    platform::Routine SyncedAtEnd(platform::Routine job);
    void Write(const std::filesystem::path& file, std::string_view content);

    // Regular files directly in the folder, in the order the file system gives them.
    static std::vector<std::filesystem::path> ListFiles(const std::string& folder);
    static void MakeFolder(const std::string& folder);
    static std::string CatalogueLine(const std::string& fileName);

    platform::FrameLoop& loop_;
    platform::FileRequests& files_;
    platform::Log& log_;
    platform::UpdateHandle update_ = 0;
    std::vector<platform::RoutineHandle> jobs_;
    platform::FileBatch written_;
};

}  // namespace tool
