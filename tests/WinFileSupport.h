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

// The bytes of an .ico file holding one 32 x 32 icon of one colour of the
// sixteen basic colours (colourIndex 0 ... 15 in the order black, maroon,
// green, olive, navy, purple, teal, silver, grey, red, lime, yellow, blue,
// fuchsia, aqua, white), 4 bits per pixel, every pixel shown.
inline std::string IconFileBytes(int colourIndex)
{
    std::string bytes;
    auto word = [&](unsigned v) {
        bytes.push_back((char)(v & 0xFF));
        bytes.push_back((char)(v >> 8));
    };
    auto dword = [&](unsigned v) {
        word(v & 0xFFFF);
        word(v >> 16);
    };
    const unsigned pixels = 32 * 16, mask = 32 * 4;
    const unsigned image = 40 + 16 * 4 + pixels + mask;
    word(0), word(1), word(1);   // the directory: one icon
    bytes.push_back(32), bytes.push_back(32), bytes.push_back(16), bytes.push_back(0);
    word(1), word(4), dword(image), dword(22);
    // The picture's header: twice the height for picture and mask.
    dword(40), dword(32), dword(64), word(1), word(4), dword(0), dword(pixels + mask);
    dword(0), dword(0), dword(0), dword(0);
    static const unsigned kRgb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (unsigned rgb : kRgb)
        dword(rgb);   // as 0x00RRGGBB: blue, green, red, 0 in the file
    const int c = colourIndex & 15;
    bytes.append(pixels, (char)((c << 4) | c));
    bytes.append(mask, '\0');
    return bytes;
}

} // namespace testfiles
