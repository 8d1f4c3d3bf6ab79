// Icons read straight from their files look exactly as the shell shows
// them: a table of sources of every kind (icon files of several sizes and
// depths, programs and libraries with one or more icons, system files,
// documents, folders, drive roots, missing files, double-byte names), each
// loaded by the program and by the shell's lookup as it was always made
// (the shell's icon at index 0 unless it knows only the blank document, the
// extracted one otherwise), compared pixel by pixel on black and on white.
#include "framework/Win.h"

#include "IconFileSupport.h"
#include "TempFolderSupport.h"

#include "framework/Text.h"
#include "util/Icons.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using iconfiles::Art;
using iconfiles::SignatureArt;

// The icon drawn at 32 x 32 on a ground of that colour, 0x00RRGGBB values.
std::vector<std::uint32_t> Drawn(HICON icon, COLORREF ground)
{
    std::vector<std::uint32_t> out;
    if (!icon)
        return out;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = -32;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    HBRUSH brush = CreateSolidBrush(ground);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < 32 * 32; ++i)
        out.push_back(p[i] & 0xFFFFFF);
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
    return out;
}

// What the program showed for a source before it read icons itself: the
// shell's icon for index 0 when the shell has a real one, else the icon
// extracted from the file.
HICON ShellsIcon(const std::string& file, int index)
{
    const std::wstring wide = fw::Wide(file);
    if (index == 0) {
        SHFILEINFOW info = {};
        if (SHGetFileInfoW(wide.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON | SHGFI_SHELLICONSIZE) &&
            info.hIcon) {
            if (info.iIcon != 0)
                return info.hIcon;
            DestroyIcon(info.hIcon);
        }
    }
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)index);
    return icon == (HICON)1 ? nullptr : icon;
}

struct SourceCase {
    const char* name;
    std::string file;   // a name in the scratch folder, or an absolute path
    int index;
    int loads;   // the shell's route gives an icon: 1, 0, or -1 as its file types have it
};

class IconSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t buffer[MAX_PATH];
        GetSystemDirectoryW(buffer, MAX_PATH);
        system_ = fw::Narrow(buffer) + "\\";
        GetWindowsDirectoryW(buffer, MAX_PATH);
        windows_ = fw::Narrow(buffer) + "\\";
        const std::vector<Art> sizes = {SignatureArt(0x3070B0, 16), SignatureArt(0xB07030, 32),
                                        SignatureArt(0x30B070, 48)};
        ASSERT_TRUE(folder_.Put("sizes.ico", iconfiles::IcoFile(sizes)));
        ASSERT_TRUE(folder_.Put("old.ICO", iconfiles::IcoFile({SignatureArt(0x808000, 32, 24)})));
        ASSERT_TRUE(folder_.Put("big.ico", iconfiles::IcoFile({SignatureArt(0x405060, 48)})));
        ASSERT_TRUE(folder_.Put("one.exe", iconfiles::ResourceImage({{SignatureArt(0x6040A0)}}, false)));
        ASSERT_TRUE(folder_.Put("two.dll", iconfiles::ResourceImage({{SignatureArt(0xA06040)}, sizes}, true)));
        ASSERT_TRUE(folder_.Put("bare.exe", iconfiles::ResourceImage({}, false)));
        ASSERT_TRUE(folder_.Put("表示.exe", iconfiles::ResourceImage({{SignatureArt(0x20C0C0, 32, 24)}}, false)));
        ASSERT_TRUE(folder_.Put("note.txt", "text"));
        ASSERT_TRUE(folder_.Put("plain", "no extension"));
        CreateDirectoryW(fw::Wide(folder_.Path("sub")).c_str(), nullptr);
    }
    void TearDown() override { RemoveDirectoryW(fw::Wide(folder_.Path("sub")).c_str()); }

    std::string PathOf(const std::string& file) const
    {
        return file.size() > 2 && file[1] == ':' ? file : folder_.Path(file);
    }

    wintest::TempFolder folder_{"zv icon sources "};
    std::string system_, windows_;
};

TEST_F(IconSources, ReadFromTheFileTheyLookAsTheShellShowsThem)
{
    const std::vector<SourceCase> cases = {
        {"icon file of three sizes", "sizes.ico", 0, 1},
        {"icon file without alpha, upper case", "old.ICO", 0, 1},
        {"icon file of one larger size", "big.ico", 0, 1},
        {"program with one icon", "one.exe", 0, 1},
        {"library, first icon", "two.dll", 0, 1},
        {"library, second icon of three sizes", "two.dll", 1, 1},
        {"library, no such icon", "two.dll", 5, 0},
        {"program without icons", "bare.exe", 0, 0},
        {"program of a double-byte name", "表示.exe", 0, 1},
        {"missing program", "gone.exe", 0, 0},
        {"missing icon file", "gone.ico", 0, 0},
        {"document by type", "note.txt", 0, -1},
        {"file without extension", "plain", 0, -1},
        {"folder", "sub", 0, 1},
        {"drive root", "C:\\", 0, 1},
        {"system program", windows_ + "notepad.exe", 0, 1},
        {"system program in the system folder", system_ + "winhlp32.exe", 0, 1},
        {"system library, first icon", system_ + "shell32.dll", 0, 1},
        {"system library, fourth icon", system_ + "shell32.dll", 3, 1},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = PathOf(c.file);
        HICON shells = ShellsIcon(file, c.index);
        HICON ours = static_cast<HICON>(LoadIconFrom(file, c.index, true));
        if (GetFileAttributesW(fw::Wide(file).c_str()) == INVALID_FILE_ATTRIBUTES && c.loads == 1) {
            // A system file this Wine does not ship.
            DestroyIconHandle(ours);
            if (shells)
                DestroyIcon(shells);
            continue;
        }
        if (c.loads >= 0) {
            EXPECT_EQ(c.loads == 1, shells != nullptr) << "the shell's route";
        }
        EXPECT_EQ(shells != nullptr, ours != nullptr);
        EXPECT_EQ(Drawn(shells, 0x000000), Drawn(ours, 0x000000)) << "on black";
        EXPECT_EQ(Drawn(shells, 0xFFFFFF), Drawn(ours, 0xFFFFFF)) << "on white";
        DestroyIconHandle(ours);
        if (shells)
            DestroyIcon(shells);
    }
}

} // namespace
