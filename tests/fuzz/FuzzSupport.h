#pragma once
// What every reader's fuzz target shares: an empty scratch folder that
// stands for drive C: (the program folder), so that nothing the readers look
// up or write can reach any other file, and the clean-up of the stand-ins'
// message records between inputs.
#include "util/Globals.h"
#include "buttons/ButtonStandIns.h"
#include "util/FileIo.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace fuzzsupport {

inline std::string& ScratchFolder()
{
    static std::string folder;
    return folder;
}

inline void RemoveScratch()
{
    if (!ScratchFolder().empty()) {
        std::string command = "rm -rf '" + ScratchFolder() + "'";
        if (std::system(command.c_str()) != 0)
            return;
    }
}

inline void SetUp()
{
    char pattern[] = "/tmp/zv-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    ScratchFolder() = pattern;
    std::atexit(RemoveScratch);
    fileio::MapDrivesTo(ScratchFolder());
    StandInMapDrivesTo(ScratchFolder());
    ProgramFolder = "C:";
    ProgramFolderSlash = "C:\\";
    WindowsFolder = "C:\\WINDOWS";
    WindowsFolderSlash = "C:\\WINDOWS\\";
    SystemFolder = "C:\\WINDOWS\\system32";
    SystemFolderSlash = "C:\\WINDOWS\\system32\\";
    SetUsableScreenArea({0, 0, 1280, 994});
}

// Between inputs: forget the messages the readers would have shown.
inline void NextInput()
{
    StandInClearMessages();
    CaptionColor = 0x0000FF;
    CaptionTextColor = 0xFFFFFF;
}

inline std::string Text(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input as the lines of a file (slot 0 unused), one per "\n".
inline std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        char c = (char)data[i];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Equal line lists; otherwise the first difference goes to stderr.
inline bool SameLines(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const char* x = i < a.size() ? a[i].c_str() : "<none>";
        const char* y = i < b.size() ? b[i].c_str() : "<none>";
        if (std::string(x) != y) {
            std::fprintf(stderr, "line %zu differs:\n  [%.300s]\n  [%.300s]\n", i, x, y);
            return false;
        }
    }
    return true;
}

} // namespace fuzzsupport

// Every fuzz target is one file that includes this header: the scratch
// folder is made before its first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::SetUp();
    return 0;
}

#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                              \
        }                                                                                  \
    } while (0)
