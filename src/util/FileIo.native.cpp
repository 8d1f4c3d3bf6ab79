// Host stand-ins for the file-system primitives: the cp932 bytes are used as
// they are, and drive-letter paths land under the folder given to MapDrivesTo.
#include "util/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "util/Mbcs.h"

namespace fileio {

// Ownership passes to the caller of Open; Commit and Close both close fd and delete the object, so
// the pointer is dead after either.
struct File {
    int fd = -1;
};

namespace {
std::string driveFolder;
// Bytes that Write may still put out, shared by all files; a negative value means no limit.
long long writeBudget = -1;

// struct tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 0 become 2024 and
// 1. If the conversion fails, the default LocalTime is returned.
LocalTime ToLocal(time_t t)
{
    LocalTime out;
    struct tm parts {};
    if (localtime_r(&t, &parts)) {
        out.year = parts.tm_year + 1900;
        out.month = parts.tm_mon + 1;
        out.day = parts.tm_mday;
        out.hour = parts.tm_hour;
        out.minute = parts.tm_min;
    }
    return out;
}
} // namespace

bool FindEntry(const std::string& path, std::string* name)
{
    std::string host;
    struct stat st;
    // Like a directory search, which finds no entry for "C:\" or "dir\".
    if (EndsWithChar(path, '\\') || !HostPathOf(path, host) || stat(host.c_str(), &st) != 0)
        return false;
    if (name) {
        // The name is cut from the path as given, so its letter case is the caller's and not the
        // disk's.
        std::size_t cut = FindLastChar(path, '\\');
        *name = cut == kNoPos ? path : path.substr(cut + 1);
    }
    return true;
}

bool EntryLongName(const std::string& path, std::string& name)
{
    return FindEntry(path, &name);
}

bool Attributes(const std::string& path, unsigned long& attributes)
{
    std::string host;
    struct stat st;
    if (!HostPathOf(path, host) || stat(host.c_str(), &st) != 0)
        return false;
    attributes = S_ISDIR(st.st_mode) ? kAttrFolder : 0x20;
    // Dot names stand for hidden ones, so that visibility can be tested here.
    std::size_t cut = host.find_last_of('/', host.size() > 1 ? host.size() - 2 : 0);
    // The search starts before the last character, so a closing slash is not taken for the cut:
    // "/data/.old/" gives ".old/", which still begins with a dot.
    std::string last = cut == std::string::npos ? host : host.substr(cut + 1);
    if (!last.empty() && last[0] == '.' && last != "." && last != "..")
        attributes |= kAttrHidden;
    return true;
}

bool DriveHasFreeSpace(const std::string& root)
{
    std::string host;
    struct statvfs st;
    return HostPathOf(root, host) && statvfs(host.c_str(), &st) == 0;
}

bool ShortName(const std::string&, std::string&)
{
    return false;
}

bool QueryStatus(const std::string& path, Status& status)
{
    std::string host;
    struct stat st;
    if (!HostPathOf(path, host) || stat(host.c_str(), &st) != 0)
        return false;
    status.isFolder = S_ISDIR(st.st_mode);
    // A directory's st_size is a detail of the host file system, so folders report 0.
    status.size = status.isFolder ? 0 : (std::uint64_t)st.st_size;
    status.created = ToLocal(st.st_ctime);
    status.written = ToLocal(st.st_mtime);
    status.accessed = ToLocal(st.st_atime);
    return true;
}

// Shared by OpenForRead and CreateNew; nullptr stands for every failure. The mode 0644 only
// matters when flags hold O_CREAT.
static File* Open(const std::string& path, int flags)
{
    std::string host;
    if (!HostPathOf(path, host))
        return nullptr;
    int fd = open(host.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // open() succeeds on a directory when it is read-only, so the type has to be checked on the
    // open descriptor; otherwise the first read would be what fails.
    if ((flags & O_ACCMODE) == O_RDONLY && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        close(fd);
        return nullptr;
    }
    return new File{fd};
}

File* OpenForRead(const std::string& path)
{
    return Open(path, O_RDONLY);
}

File* CreateNew(const std::string& path)
{
    // O_EXCL makes the call fail when the name already exists, so an existing file is never
    // overwritten.
    return Open(path, O_WRONLY | O_CREAT | O_EXCL);
}

long long Read(File* file, char* buffer, std::size_t size)
{
    if (!file)
        return -1;
    for (;;) {
        ssize_t got = read(file->fd, buffer, size);
        // A read interrupted by a signal is repeated. 0 means the end of the file, -1 an error,
        // and fewer bytes than size can come back.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

bool Write(File* file, const char* data, std::size_t size)
{
    if (!file)
        return false;
    // With a budget of 10 and a size of 16, ten bytes reach the file, the budget falls to 0 and
    // the result is false, which imitates a disk filling up in mid-write.
    std::size_t allowed = size;
    if (writeBudget >= 0 && (long long)size > writeBudget)
        allowed = (std::size_t)writeBudget;
    std::size_t done = 0;
    while (done < allowed) {
        // write() may take only part of the data, so the loop goes on from what is done.
        ssize_t put = write(file->fd, data + done, allowed - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += (std::size_t)put;
    }
    // Charged only once the allowed part is out; a real write error returns earlier and leaves the
    // budget as it was.
    if (writeBudget >= 0)
        writeBudget -= (long long)allowed;
    return allowed == size;
}

bool Commit(File* file)
{
    if (!file)
        return false;
    bool ok = fsync(file->fd) == 0;
    // close() stands left of && so that it runs even after a failed fsync(); the other way round
    // the descriptor would leak.
    ok = close(file->fd) == 0 && ok;
    delete file;
    return ok;
}

void Close(File* file)
{
    if (!file)
        return;
    close(file->fd);
    delete file;
}

bool MoveOver(const std::string& source, const std::string& target)
{
    std::string from, to;
    if (!HostPathOf(source, from) || !HostPathOf(target, to))
        return false;
    struct stat st;
    // rename() would also replace an empty folder; Windows refuses that.
    if (stat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return false;
    // An existing target file is replaced in one step, without a moment in which the name is
    // missing.
    return rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::string& path)
{
    std::string host;
    return HostPathOf(path, host) && unlink(host.c_str()) == 0;
}

bool RemoveUnlessHeld(const std::string& path)
{
    return Remove(path);
}

// Returns bare names in the order readdir() gives them, unsorted; a folder that cannot be opened
// gives an empty list.
std::vector<std::string> FilesNamed(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix)
{
    std::vector<std::string> names;
    std::string host;
    if (!HostPathOf(folder, host))
        return names;
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st;
        // The length test comes first: it keeps the suffix offset from wrapping below zero and
        // stops prefix and suffix from sharing characters, so "abc" does not match "ab" plus "bc".
        // "." and ".." fall out as folders.
        if (name.size() < prefix.size() + suffix.size() ||
            !EqualsNoCase(name.substr(0, prefix.size()), prefix) ||
            !EqualsNoCase(name.substr(name.size() - suffix.size()), suffix) ||
            stat((host + "/" + name).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

void PlainNotice(const std::string&)
{
}

void FailWritesAfter(long long bytes)
{
    // 0 makes the next non-empty write fail; a negative number lifts the limit.
    writeBudget = bytes;
}

void MapDrivesTo(const std::string& hostFolder)
{
    // All drive letters share this folder, so "C:\a" and "D:\a" are the same host file.
    driveFolder = hostFolder;
}

// "C:\a\表" -> driveFolder/a/表, stepping over trail bytes that are 0x5C.
bool HostPathOf(const std::string& path, std::string& host)
{
    std::string rest = path;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
        // Without a mapped folder a drive path is refused instead of landing somewhere on the
        // host.
        if (driveFolder.empty())
            return false;
        rest = path.substr(3);
        host = driveFolder;
        if (host.back() != '/')
            host += '/';
    } else {
        // Paths without a drive keep their form, so relative ones start at the working folder.
        host.clear();
    }
    for (std::size_t i = 0; i < rest.size(); i = NextChar(rest, i)) {
        // Both bytes are copied together: 0x95 0x5C stays as it is, while a single 0x5C becomes
        // '/'.
        if (CharLength(rest, i) == 2)
            host.append(rest, i, 2);
        else
            host += rest[i] == '\\' ? '/' : rest[i];
    }
    return !host.empty();
}

} // namespace fileio
