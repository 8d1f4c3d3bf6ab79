// Button icons are loaded once per source and shared: holders of the same
// icon, copies, releases in any order, and icon files that change while the
// program runs.
#include "framework/Win.h"

#include "buttons/ButtonIcon.h"
#include "buttons/ButtonRecord.h"
#include "framework/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string WindowsFile(const char* name)
{
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    return fw::Narrow(windows) + "\\" + name;
}

std::string ScratchFile(const char* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return fw::Narrow(temp) + name;
}

void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    HANDLE h = CreateFileW(fw::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
    DWORD written = 0;
    WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(h);
}

void Append(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((uint8_t)(value >> (8 * i)));
}

// An .ico file of `images` opaque 32 x 32 pictures in one colour (0xRRGGBB);
// the count only changes the size of the file.
std::vector<uint8_t> IcoFile(uint32_t rgb, int images)
{
    const uint32_t imageBytes = 40 + 32 * 32 * 4 + 32 * 4;
    std::vector<uint8_t> out;
    Append(out, 0, 2);
    Append(out, 1, 2);
    Append(out, (uint32_t)images, 2);
    for (int i = 0; i < images; ++i) {
        out.push_back(32);
        out.push_back(32);
        out.push_back(0);
        out.push_back(0);
        Append(out, 1, 2);
        Append(out, 32, 2);
        Append(out, imageBytes, 4);
        Append(out, 6 + 16 * (uint32_t)images + imageBytes * (uint32_t)i, 4);
    }
    for (int i = 0; i < images; ++i) {
        Append(out, 40, 4);
        Append(out, 32, 4);
        Append(out, 64, 4);   // colour and mask rows
        Append(out, 1, 2);
        Append(out, 32, 2);
        Append(out, 0, 4);
        Append(out, 32 * 32 * 4 + 32 * 4, 4);
        Append(out, 0, 4);
        Append(out, 0, 4);
        Append(out, 0, 4);
        Append(out, 0, 4);
        for (int p = 0; p < 32 * 32; ++p)
            Append(out, 0xFF000000u | rgb, 4);
        for (int p = 0; p < 32 * 4; ++p)
            out.push_back(0);
    }
    return out;
}

// The colour in the middle of the icon drawn on white; 0xFFFFFFFF when it
// cannot be drawn.
uint32_t DrawnColour(IconHandle icon)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 32, 32};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    uint32_t colour = 0xFFFFFFFF;
    if (DrawIconEx(dc, 0, 0, static_cast<HICON>(icon), 32, 32, 0, nullptr, DI_NORMAL)) {
        COLORREF c = GetPixel(dc, 16, 16);
        colour = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return colour;
}

bool StillAnIcon(IconHandle icon)
{
    ICONINFO info = {};
    if (!GetIconInfo(static_cast<HICON>(icon), &info))
        return false;
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return true;
}

std::unique_ptr<ButtonRecord> FileButton(const std::string& target, const std::string& iconFile = "",
                                     int iconIndex = 0)
{
    auto record = std::make_unique<ButtonRecord>(kFileButton);
    EXPECT_TRUE(record->Set(false, false, kFileButton, "b", target.c_str(), "", iconFile.c_str(),
                            iconIndex, 5));
    return record;
}

} // namespace

TEST(IconStore, ButtonsOfOneSourceShareOneIconUntilTheLastLetsGo)
{
    const std::string notepad = WindowsFile("notepad.exe");
    std::string otherCase = notepad;
    for (char& c : otherCase)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    std::unique_ptr<ButtonRecord> first = FileButton(notepad);
    std::unique_ptr<ButtonRecord> second = FileButton(otherCase);
    IconHandle icon = first->Icon();
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(icon, second->Icon());
    EXPECT_EQ(2, ButtonIconHolders(icon));

    // A copy holds the same icon and outlives the record it came from.
    auto copy = std::make_unique<ButtonRecord>();
    ASSERT_TRUE(copy->CopyFrom(first.get()));
    EXPECT_EQ(icon, copy->Icon());
    EXPECT_EQ(3, ButtonIconHolders(icon));
    first.reset();
    EXPECT_EQ(2, ButtonIconHolders(icon));
    EXPECT_NE(0xFFFFFFFFu, DrawnColour(copy->Icon()));
    second.reset();
    EXPECT_NE(0xFFFFFFFFu, DrawnColour(copy->Icon()));

    // A button that changes to another icon lets go of the old one.
    copy->LoadIcon(WindowsFile("regedit.exe"), 0);
    EXPECT_NE(icon, copy->Icon());
    EXPECT_EQ(0, ButtonIconHolders(icon));
    EXPECT_FALSE(StillAnIcon(icon));

    // Loaded again later, the source gives a working icon.
    std::unique_ptr<ButtonRecord> again = FileButton(notepad);
    ASSERT_NE(nullptr, again->Icon());
    EXPECT_EQ(1, ButtonIconHolders(again->Icon()));
    EXPECT_NE(0xFFFFFFFFu, DrawnColour(again->Icon()));
    // Loading the icon it already shows, a button still holds it once.
    IconHandle shown = again->Icon();
    ASSERT_TRUE(again->LoadIcon(notepad, 0));
    EXPECT_EQ(shown, again->Icon());
    EXPECT_EQ(1, ButtonIconHolders(shown));
    again.reset();
    EXPECT_EQ(0, ButtonIconHolders(shown));
}

TEST(IconStore, AnIconFileChangedWhileRunningShowsItsNewIcon)
{
    const std::string ico = ScratchFile("zv-icon-store.ico");
    PutBytes(ico, IcoFile(0xFF0000, 1));
    const std::string notepad = WindowsFile("notepad.exe");

    std::unique_ptr<ButtonRecord> keeps = FileButton(notepad);
    ASSERT_TRUE(keeps->ChangeIcon(ico.c_str(), 0));
    std::unique_ptr<ButtonRecord> picks = FileButton(notepad, ico, 0);
    IconHandle red = picks->Icon();
    EXPECT_EQ(red, keeps->Icon());
    EXPECT_EQ(0xFF0000u, DrawnColour(red));

    // Rewritten, the file gives its new icon to a new button of that source
    // (once the store looks at the file again, half a second after the last
    // look); the button that has the old one keeps showing it.
    PutBytes(ico, IcoFile(0x0000FF, 2));
    Sleep(600);
    std::unique_ptr<ButtonRecord> later = FileButton(notepad, ico, 0);
    EXPECT_NE(red, later->Icon());
    EXPECT_EQ(0x0000FFu, DrawnColour(later->Icon()));
    EXPECT_EQ(red, keeps->Icon());
    EXPECT_EQ(0xFF0000u, DrawnColour(keeps->Icon()));

    // Picked again, the file is read again even when its size and time say
    // it is unchanged.
    FILETIME written = {};
    {
        HANDLE h = CreateFileW(fw::Wide(ico).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                               nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        GetFileTime(h, nullptr, nullptr, &written);
        CloseHandle(h);
    }
    PutBytes(ico, IcoFile(0x00FF00, 2));
    {
        HANDLE h = CreateFileW(fw::Wide(ico).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        SetFileTime(h, nullptr, nullptr, &written);
        CloseHandle(h);
    }
    ASSERT_TRUE(picks->ChangeIcon(ico.c_str(), 0));
    EXPECT_EQ(0x00FF00u, DrawnColour(picks->Icon()));
    EXPECT_EQ(0x0000FFu, DrawnColour(later->Icon()));

    // A file that gave no icon is asked again once it holds one.
    PutBytes(ico, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'});
    Sleep(600);
    std::unique_ptr<ButtonRecord> none = FileButton(notepad);
    EXPECT_FALSE(none->LoadIcon(ico, 0));
    EXPECT_FALSE(none->LoadIcon(ico, 0));
    PutBytes(ico, IcoFile(0x00FFFF, 1));
    Sleep(600);
    ASSERT_TRUE(none->LoadIcon(ico, 0));
    EXPECT_EQ(0x00FFFFu, DrawnColour(none->Icon()));

    keeps.reset();
    picks.reset();
    later.reset();
    none.reset();
    DeleteFileW(fw::Wide(ico).c_str());
}

TEST(IconStore, IconsFromElsewhereAreStillCopiedAndDestroyed)
{
    IconHandle own = CopyIcon(LoadIconW(nullptr, IDI_APPLICATION));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(0, ButtonIconHolders(own));
    IconHandle copy = CopyButtonIcon(own);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(own, copy);
    DestroyButtonIcon(own);
    EXPECT_NE(0xFFFFFFFFu, DrawnColour(copy));
    DestroyButtonIcon(copy);
    EXPECT_FALSE(StillAnIcon(copy));
    EXPECT_EQ(nullptr, CopyButtonIcon(nullptr));
    DestroyButtonIcon(nullptr);
    EXPECT_EQ(nullptr, LoadButtonIcon("", 0));
    EXPECT_EQ(nullptr, LoadButtonIcon(WindowsFile("notepad.exe"), -1));
}
