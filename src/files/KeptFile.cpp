#include "files/KeptFile.h"

#include <algorithm>

#include "util/FileIo.h"
#include "util/Path.h"

WholeFileStatus ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    bytes.clear();
    // Opened first: a file that opens exists, and only a failed open needs
    // the directory search that tells a missing file from an unreadable one.
    if (path.size() < 3 || path.find_first_of("*?") != std::string::npos)
        return WholeFileStatus::Missing;   // what FileExists answers for such a path
    fileio::File* file = fileio::OpenForRead(path);
    if (!file)
        return FileExists(path) ? WholeFileStatus::Unreadable : WholeFileStatus::Missing;
    char buffer[65536];
    for (;;) {
        long long got = fileio::Read(file, buffer, sizeof buffer);
        if (got < 0) {
            fileio::Close(file);
            bytes.clear();
            return WholeFileStatus::Unreadable;
        }
        if (got == 0)
            break;
        if (bytes.size() + (std::size_t)got > maxBytes) {
            fileio::Close(file);
            bytes.clear();
            return WholeFileStatus::TooLarge;
        }
        bytes.append(buffer, (std::size_t)got);
    }
    fileio::Close(file);
    return WholeFileStatus::Read;
}

// One splitter for both shapes: Line is std::string or std::string_view.
template <class Line, class Bytes>
static void SplitInto(const Bytes& bytes, std::vector<Line>& lines, bool* cutShort)
{
    lines.clear();
    // Room for lines of the length the program's files mostly have (a
    // huge file grows the table as it goes).
    lines.reserve(std::min<std::size_t>(bytes.size() / 32 + 2, 1u << 16));
    lines.emplace_back();
    std::size_t start = 0;
    const std::size_t size = bytes.size();
    while (start < size) {
        std::size_t end = bytes.find('\n', start);
        if (end == Bytes::npos) {
            std::size_t length = size - start;
            if (length > 0 && bytes[size - 1] == '\r')
                --length;
            lines.emplace_back(bytes.data() + start, length);
            if (cutShort)
                *cutShort = true;
            return;
        }
        std::size_t length = end - start;
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        lines.emplace_back(bytes.data() + start, length);
        start = end + 1;
    }
    if (cutShort)
        *cutShort = false;
}

void SplitTextLines(const std::string& bytes, std::vector<std::string>& lines, bool* cutShort)
{
    SplitInto(bytes, lines, cutShort);
}

void SplitTextLines(std::string_view bytes, std::vector<std::string_view>& lines, bool* cutShort)
{
    SplitInto(bytes, lines, cutShort);
}

std::string KeepBackupCopy(const std::string& path, const std::string& bytes)
{
    for (int n = 1; n <= 99; ++n) {
        std::string name = path + ".bak";
        if (n > 1)
            name += std::to_string(n);
        if (FileExists(name))
            continue;
        fileio::File* file = fileio::CreateNew(name);
        if (!file)
            continue;
        bool ok = bytes.empty() || fileio::Write(file, bytes.data(), bytes.size());
        if (ok && fileio::Commit(file))
            return name;
        if (!ok)
            fileio::Close(file);
        fileio::Remove(name);
        return std::string();
    }
    return std::string();
}
