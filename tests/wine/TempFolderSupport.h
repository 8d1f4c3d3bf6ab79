#pragma once
// A scratch folder of the Wine tests, and whole files written and read
// through the wide API (the names are cp932, often double-byte).
#include "framework/Text.h"
#include "framework/Win.h"

#include <string>

namespace wintest {

// Creates or replaces the file; true when every byte was written.
inline bool WriteWhole(const std::string& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(fw::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    CloseHandle(h);
    return ok;
}

// The file's bytes; false (and nothing read) when it cannot be opened.
inline bool ReadWhole(const std::string& path, std::string* bytes)
{
    bytes->clear();
    HANDLE h = CreateFileW(fw::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes->append(buffer, got);
    CloseHandle(h);
    return true;
}

// A folder under the temp folder named stem and the process id (a stem
// with double-byte characters puts them in every path below it), removed
// with the files in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem)
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = fw::Narrow(temp) + stem + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(fw::Wide(path_).c_str(), nullptr);
    }
    ~TempFolder()
    {
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW(fw::Wide(path_ + "\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = found.cFileName;
                if (name != L"." && name != L"..")
                    DeleteFileW((fw::Wide(path_ + "\\") + name).c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        RemoveDirectoryW(fw::Wide(path_).c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return path_ + "\\" + name; }
    std::string Slash() const { return path_ + "\\"; }
    bool Put(const std::string& name, const std::string& bytes) const { return WriteWhole(Path(name), bytes); }

private:
    std::string path_;
};

} // namespace wintest
