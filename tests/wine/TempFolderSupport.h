#pragma once
// A scratch folder of the Wine tests (the names are cp932, often
// double-byte).
#include "WinFileSupport.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <string>

namespace wintest {

// Removes the folder with everything below it, read-only entries too.
// Wide throughout: a name that cp932 cannot hold must go as well.
inline void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(folder.c_str());
}

inline void RemoveTree(const std::string& folder)
{
    RemoveTree(fw::Wide(folder));
}

// A folder under the temp folder (its long form) named stem and the process
// id (a stem with double-byte characters puts them in every path below
// it), removed with everything in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& stem)
    {
        wchar_t temp[MAX_PATH] = {}, longTemp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const DWORD n = GetLongPathNameW(temp, longTemp, MAX_PATH);
        path_ = fw::Narrow(n > 0 && n < MAX_PATH ? longTemp : temp);
        if (!path_.empty() && path_.back() != '\\')
            path_ += '\\';
        path_ += stem + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(fw::Wide(path_).c_str(), nullptr);
    }
    ~TempFolder() { RemoveTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Folder() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "\\" + name; }
    std::string Slash() const { return path_ + "\\"; }
    bool Put(const std::string& name, const std::string& bytes) const { return testfiles::WriteWhole(Path(name), bytes); }

private:
    std::string path_;
};

} // namespace wintest
