#include "util/FileIo.h"

#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Mbcs.h"

namespace fileio {

struct File {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

namespace {
long long writeBudget = -1;

// Paths at or beyond MAX_PATH work only in the \\?\ form, which takes an
// absolute drive path as it is.
std::wstring WidePath(const std::string& path)
{
    std::wstring wide = fw::Wide(path);
    if (wide.size() >= MAX_PATH && wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\')
        wide = L"\\\\?\\" + wide;
    return wide;
}

LocalTime ToLocal(const FILETIME& utc)
{
    LocalTime out;
    SYSTEMTIME system, local;
    if (FileTimeToSystemTime(&utc, &system) &&
        SystemTimeToTzSpecificLocalTime(nullptr, &system, &local)) {
        out.year = local.wYear;
        out.month = local.wMonth;
        out.day = local.wDay;
        out.hour = local.wHour;
        out.minute = local.wMinute;
    }
    return out;
}

// No "insert a disk" box for an empty drive while we only ask.
class QuietErrors {
public:
    QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(previous_); }

private:
    UINT previous_;
};
} // namespace

namespace {
// Whether a directory search for this path can only agree with the
// attribute query: the search finds no entry for "dir\" or "C:\", which
// have attributes, and "." and ".." are left to the search as well.
bool AttributesAnswerForSearch(const std::wstring& wide)
{
    const wchar_t last = wide.back();
    if (last == L'\\' || last == L'/')
        return false;
    const std::size_t cut = wide.find_last_of(L"\\/");
    const std::wstring leaf = cut == std::wstring::npos ? wide : wide.substr(cut + 1);
    return leaf != L"." && leaf != L".." && leaf.find(L':') == std::wstring::npos;
}
} // namespace

bool FindEntry(const std::string& path, std::string* name)
{
    std::wstring wide = WidePath(path);
    if (wide.empty() || wide.find_first_of(L"*?") != std::wstring::npos)
        return false;
    QuietErrors quiet;
    // Asked only whether the entry is there: the attribute query answers in
    // a tenth of the time of a directory search under Wine, where the start
    // asks this for every panel file. Any failure but "not there" (a file
    // held open without sharing, a folder that may not be read) is left to
    // the search, which may still see the entry.
    if (!name && AttributesAnswerForSearch(wide)) {
        if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
            return false;
    }
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    // A long name without a cp932 form is answered by its short one, which
    // names the same entry; without that, by the name that was asked for.
    if (name && !fw::NarrowEntryName(data.cFileName, data.cAlternateFileName, *name)) {
        const std::size_t cut = FindLastChar(path, '\\');
        *name = cut == kNoPos ? path : path.substr(cut + 1);
    }
    return true;
}

bool EntryLongName(const std::string& path, std::string& name)
{
    std::wstring wide = WidePath(path);
    if (wide.empty() || wide.find_first_of(L"*?") != std::wstring::npos)
        return false;
    QuietErrors quiet;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    fw::NarrowExact(data.cFileName, (int)wcslen(data.cFileName), name);
    return true;
}

bool Attributes(const std::string& path, unsigned long& attributes)
{
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return false;
    QuietErrors quiet;
    DWORD found = GetFileAttributesW(wide.c_str());
    if (found == INVALID_FILE_ATTRIBUTES)
        return false;
    attributes = found;
    return true;
}

bool DriveHasFreeSpace(const std::string& root)
{
    std::wstring wide = fw::Wide(root);
    if (wide.empty())
        return false;
    QuietErrors quiet;
    ULARGE_INTEGER available, total, free;
    return GetDiskFreeSpaceExW(wide.c_str(), &available, &total, &free) != FALSE;
}

bool ShortName(const std::string& path, std::string& shortPath)
{
    std::wstring wide = fw::Wide(path);
    if (wide.empty())
        return false;
    DWORD need = GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (need == 0)
        return false;
    std::wstring out(need, L'\0');
    DWORD got = GetShortPathNameW(wide.c_str(), &out[0], need);
    if (got == 0 || got >= need)
        return false;
    out.resize(got);
    return fw::NarrowExact(out, shortPath);
}

bool QueryStatus(const std::string& path, Status& status)
{
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return false;
    QuietErrors quiet;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
        return false;
    status.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    status.size = status.isFolder ? 0 : ((std::uint64_t)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    status.created = ToLocal(data.ftCreationTime);
    status.written = ToLocal(data.ftLastWriteTime);
    status.accessed = ToLocal(data.ftLastAccessTime);
    return true;
}

static File* Open(const std::string& path, DWORD access, DWORD share, DWORD disposition)
{
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return nullptr;
    QuietErrors quiet;
    HANDLE handle = CreateFileW(wide.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return new File{handle};
}

File* OpenForRead(const std::string& path)
{
    return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

File* CreateNew(const std::string& path)
{
    return Open(path, GENERIC_WRITE, 0, CREATE_NEW);
}

long long Read(File* file, char* buffer, std::size_t size)
{
    if (!file)
        return -1;
    DWORD got = 0;
    DWORD ask = size > 0x40000000 ? 0x40000000 : (DWORD)size;
    if (!ReadFile(file->handle, buffer, ask, &got, nullptr))
        return -1;
    return got;
}

bool Write(File* file, const char* data, std::size_t size)
{
    if (!file)
        return false;
    std::size_t allowed = size;
    if (writeBudget >= 0 && (long long)size > writeBudget)
        allowed = (std::size_t)writeBudget;
    std::size_t done = 0;
    while (done < allowed) {
        DWORD put = 0;
        DWORD ask = allowed - done > 0x40000000 ? 0x40000000 : (DWORD)(allowed - done);
        if (!WriteFile(file->handle, data + done, ask, &put, nullptr) || put == 0)
            return false;
        done += put;
    }
    if (writeBudget >= 0)
        writeBudget -= (long long)allowed;
    return allowed == size;
}

bool Commit(File* file)
{
    if (!file)
        return false;
    bool ok = FlushFileBuffers(file->handle) != FALSE;
    ok = CloseHandle(file->handle) != FALSE && ok;
    delete file;
    return ok;
}

void Close(File* file)
{
    if (!file)
        return;
    CloseHandle(file->handle);
    delete file;
}

bool MoveOver(const std::string& source, const std::string& target)
{
    std::wstring from = WidePath(source), to = WidePath(target);
    if (from.empty() || to.empty())
        return false;
    // A virus scanner, an indexer or a backup tool may hold the old file for
    // a moment; give it that moment before the write is given up.
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                    error == ERROR_ACCESS_DENIED;
        if (!busy || attempt >= 10)
            return false;
        Sleep(50);
    }
}

bool Remove(const std::string& path)
{
    std::wstring wide = WidePath(path);
    return !wide.empty() && DeleteFileW(wide.c_str()) != FALSE;
}

bool RemoveUnlessHeld(const std::string& path)
{
    std::wstring wide = WidePath(path);
    if (wide.empty())
        return false;
    QuietErrors quiet;
    // Shared with no one: any open handle (a save that is writing it, or
    // between its flush and its move) makes this fail, and the file stays.
    HANDLE handle = CreateFileW(wide.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> FilesNamed(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix)
{
    std::vector<std::string> names;
    std::wstring mask = WidePath(folder + prefix + "*" + suffix);
    if (mask.empty())
        return names;
    QuietErrors quiet;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(mask.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name;
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !fw::NarrowExact(data.cFileName, (int)wcslen(data.cFileName), name))
            continue;
        // The mask also matches short names: the long name decides.
        if (name.size() >= prefix.size() + suffix.size() &&
            EqualsNoCase(name.substr(0, prefix.size()), prefix) &&
            EqualsNoCase(name.substr(name.size() - suffix.size()), suffix))
            names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

void PlainNotice(const std::string& text)
{
    if (text.empty())
        return;
    MessageBoxW(nullptr, fw::Wide(text).c_str(), L"Zentrova",
                MB_OK | MB_ICONINFORMATION | MB_TASKMODAL | MB_SETFOREGROUND);
}

void FailWritesAfter(long long bytes)
{
    writeBudget = bytes;
}

void MapDrivesTo(const std::string&)
{
}

} // namespace fileio
