#pragma once
// Whole files written and read through the wide API, for the Windows test
// programs (the Wine unit tests and the end-to-end driver). Paths come wide
// or as cp932, as everything in the program.
#include "framework/Text.h"
#include "framework/Win.h"

#include <string>

namespace testfiles {

// Creates or replaces the file; true when every byte was written.
inline bool WriteWhole(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size();
    return CloseHandle(h) && ok;
}

// The file's bytes; false (and nothing read) when it cannot be opened.
// The reader shares everything, so that it never stands in the way of the
// program replacing the file; and it waits out the moment just after a
// replace, when the program still holds the renamed file without sharing it.
inline bool ReadWhole(const std::wstring& path, std::string* bytes)
{
    bytes->clear();
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100; ++attempt) {
        h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION)
            break;
        Sleep(20);
    }
    if (h == INVALID_HANDLE_VALUE)
        return false;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes->append(buffer, got);
    CloseHandle(h);
    return true;
}

inline bool WriteWhole(const std::string& path, const std::string& bytes)
{
    return WriteWhole(fw::Wide(path), bytes);
}

inline bool ReadWhole(const std::string& path, std::string* bytes)
{
    return ReadWhole(fw::Wide(path), bytes);
}

} // namespace testfiles
