/*
 * Reads and writes whole files, as lines or as bytes, so that a failed save does not leave a
 * half-written target. WriteTextFile joins its lines and passes them to WriteFileBytes, which
 * fills a temporary file in the target's folder, commits it and only then moves it over the
 * target. FolderTakesFiles creates the same kind of file to learn whether a folder can be written,
 * and RemoveLeftoverTemporaryFiles recognises stray ones by the shape of their names. Both readers
 * give back nothing after a read error.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "util/FileIo.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"

int ReadTextFile(const std::string& path, LineList& list, int maxLines)
{
    ResetLines(list, 200);
    if (!IsAbsolutePath(path) || !FileExists(path) || maxLines < 1)
        return 0;
    fileio::File* file = fileio::OpenForRead(path);
    if (!file)
        return 0;
    // Lives outside the read loop, so a line, or a CR LF pair, split between two buffers is still
    // put together.
    std::string line;
    char buffer[65536];
    bool failed = false;
    bool done = false;
    while (!done) {
        long long got = fileio::Read(file, buffer, sizeof buffer);
        if (got < 0) {
            failed = true;
            break;
        }
        if (got == 0)
            break;
        for (long long i = 0; i < got; ++i) {
            char c = buffer[i];
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            list.Add(line);
            line.clear();
            if (list.Count() >= maxLines) {
                done = true;
                break;
            }
        }
    }
    fileio::Close(file);
    if (failed) {
        ResetLines(list, 200);
        return 0;
    }
    // Text after the last line feed counts as a line of its own; a file that ends in a line feed
    // gets no extra empty line.
    if (!done && !line.empty()) {
        if (line.back() == '\r')
            line.pop_back();
        list.Add(line);
    }
    return list.Count();
}

// Names are only a first guess: CreateNew refuses an existing file, and
// another guess follows.
static std::atomic<unsigned> temporaryCounter{(unsigned)std::time(nullptr)};

// A name in the target's own folder, so the final move never crosses volumes,
// and short, so that it stays within the path limit wherever the target does.
static std::string TemporaryNameBeside(const std::string& path)
{
    std::string folder = path;
    std::size_t cut = FindLastChar(folder, '\\');
    folder.resize(cut == kNoPos ? 0 : cut + 1);
    char name[32];
    // The step 7919 is odd, so the low 20 bits pass through all 1,048,576 values before a name
    // repeats.
    std::snprintf(name, sizeof name, "~zv%05x.tmp", temporaryCounter.fetch_add(7919u) & 0xFFFFFu);
    return folder + name;
}

// "~zv" + five hex digits + ".tmp", as TemporaryNameBeside makes them.
static bool IsTemporaryName(const std::string& name)
{
    // The length is tested first, which keeps substr(8) and the digit loop within the name.
    if (name.size() != 12 || !EqualsNoCase(name.substr(0, 3), "~zv") ||
        !EqualsNoCase(name.substr(8), ".tmp"))
        return false;
    for (std::size_t i = 3; i < 8; ++i)
        if (!std::isxdigit((unsigned char)name[i]))
            return false;
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder)
{
    if (!IsAbsolutePath(folder))
        return 0;
    const std::string slash = WithTrailingBackslash(folder);
    int removed = 0;
    // The prefix and ending alone are too broad: "~zvnotes.tmp" has both but no five hex digits,
    // so it stays.
    for (const std::string& name : fileio::FilesNamed(slash, "~zv", ".tmp"))
        if (IsTemporaryName(name) && fileio::RemoveUnlessHeld(slash + name))
            ++removed;
    return removed;
}

bool FolderTakesFiles(const std::string& folder)
{
    if (!IsAbsolutePath(folder))
        return false;
    // The "x" is a dummy file name for TemporaryNameBeside to cut off: "C:\dir\x" leads to a name
    // in "C:\dir\".
    const std::string probe = WithTrailingBackslash(folder) + "x";
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string temp = TemporaryNameBeside(probe);
        if (fileio::File* file = fileio::CreateNew(temp)) {
            fileio::Close(file);
            // One left behind goes with the next start's leftovers.
            fileio::Remove(temp);
            return true;
        }
        // An existing file of that name is no answer; only a folder that
        // refuses every name is.
        if (!FileExists(temp))
            return false;
    }
    return false;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    if (!IsAbsolutePath(path) || EndsWithChar(path, '\\'))
        return false;
    // Names are only a first guess: CreateNew refuses an existing file, and
    // another guess follows.
    std::string temp;
    fileio::File* file = nullptr;
    for (int attempt = 0; attempt < 64 && !file; ++attempt) {
        temp = TemporaryNameBeside(path);
        file = fileio::CreateNew(temp);
    }
    if (!file)
        return false;
    bool ok = true;
    const std::size_t kChunk = 65536;
    // 70000 bytes go out as 65536 and 4464; empty bytes skip the loop and still make an empty
    // file.
    for (std::size_t at = 0; ok && at < bytes.size(); at += kChunk)
        ok = fileio::Write(file, bytes.data() + at, std::min(kChunk, bytes.size() - at));
    if (ok)
        ok = fileio::Commit(file);
    else
        fileio::Close(file);
    // The target is untouched until this move, so any earlier failure costs only the temporary
    // file.
    if (ok)
        ok = fileio::MoveOver(temp, path);
    if (!ok)
        fileio::Remove(temp);
    return ok;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    bytes.clear();
    if (!IsAbsolutePath(path) || !FileExists(path))
        return false;
    fileio::Status status;
    // The reported size allows an early refusal and one reservation. The loop below checks
    // maxBytes again, as the status may be unavailable or the file may have grown.
    if (fileio::QueryStatus(path, status)) {
        if (status.size > maxBytes)
            return false;
        bytes.reserve((std::size_t)status.size);
    }
    fileio::File* file = fileio::OpenForRead(path);
    if (!file)
        return false;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        long long got = fileio::Read(file, buffer, sizeof buffer);
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (bytes.size() + (std::size_t)got > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, (std::size_t)got);
    }
    fileio::Close(file);
    if (!ok)
        bytes.clear();
    return ok;
}

int WriteTextFile(const std::string& path, const LineList& list)
{
    if (!IsAbsolutePath(path) || EndsWithChar(path, '\\'))
        return 0;
    std::string bytes;
    std::size_t size = 0;
    for (const std::string& line : list)
        size += line.size() + 2;
    bytes.reserve(size);
    for (const std::string& line : list) {
        bytes += line;
        bytes += "\r\n";
    }
    // The answer is the line count, so an empty list gives 0 even when its empty file was written.
    return WriteFileBytes(path, bytes) ? list.Count() : 0;
}
