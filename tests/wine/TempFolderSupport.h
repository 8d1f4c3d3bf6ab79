#pragma once
// A scratch folder of the Wine tests (the names are cp932, often
// double-byte).
#include "WinFileSupport.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <string>

namespace wintest {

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
    bool Put(const std::string& name, const std::string& bytes) const { return testfiles::WriteWhole(Path(name), bytes); }

private:
    std::string path_;
};

} // namespace wintest
