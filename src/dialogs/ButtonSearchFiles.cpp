/*
 * Serves the button search from the program folder: the panel names come from the menu entry
 * table, the stamps and bytes from the disk. ListStamps covers the folder in one listing, while
 * Stamp and Read work on one named file and refuse a name that UsablePanelFile rejects. Both ways
 * of stamping go through StampOf, so their results can be compared.
 */
#include "framework/Win.h"

#include "dialogs/ButtonSearchFiles.h"

#include "buttons/MenuEntryTable.h"
#include "framework/Text.h"
#include "services/MessageBoxes.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Path.h"

namespace {

// Far more than any panel file (500 lines of a few hundred bytes): a larger
// file is no panel's, and is not read whole into memory.
constexpr DWORD kMaxFileBytes = 4u << 20;

SearchFileStamp StampOf(DWORD sizeHigh, DWORD sizeLow, const FILETIME& written)
{
    SearchFileStamp s;
    // Widened before the shift, as a 32-bit DWORD cannot be shifted by 32: halves of 1 and 5 give
    // 4294967301.
    s.size = ((std::uint64_t)sizeHigh << 32) | sizeLow;
    s.written = ((std::uint64_t)written.dwHighDateTime << 32) | written.dwLowDateTime;
    return s;
}

bool UsablePanelFile(const std::string& file)
{
    return IsSafePanelFileName(file) && ProgramFolderSlash.size() + file.size() <= (size_t)kMaxPathBytes;
}

} // namespace

std::vector<ButtonSearchSource::Panel> ProgramFolderSource::Panels()
{
    const MenuEntryTable& table = AppMenuEntryTable();
    std::vector<Panel> panels;
    for (const std::string& name : table.PanelNames())
        panels.push_back(Panel{name, table.FileOfName(name)});
    return panels;
}

bool ProgramFolderSource::ListStamps(std::unordered_map<std::string, SearchFileStamp>& stamps)
{
    if (ProgramFolder.empty())
        return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(fw::Wide(ProgramFolderSlash + "*.ixx").c_str(), FindExInfoBasic, &data,
                                   FindExSearchNameMatch, nullptr, 0);
    // A folder without a single match counts as listed, with nothing added; other errors answer
    // false.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        stamps[LowerAscii(fw::Narrow(data.cFileName))] =
            StampOf(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return true;
}

bool ProgramFolderSource::Stamp(const std::string& file, SearchFileStamp& stamp)
{
    if (!UsablePanelFile(file))
        return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(fw::Wide(ProgramFolderSlash + file).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    stamp = StampOf(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
    return true;
}

bool ProgramFolderSource::Read(const std::string& file, std::string& bytes)
{
    bytes.clear();
    if (!UsablePanelFile(file))
        return false;
    // Sharing for writing lets the file be opened while another handle has it open for writing.
    HANDLE h = CreateFileW(fw::Wide(ProgramFolderSlash + file).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) != FALSE;
    // A file of 5 MiB yields its first 4194304 bytes and still answers true.
    const DWORD wanted = ok ? (DWORD)std::min<LONGLONG>(size.QuadPart, kMaxFileBytes) : 0;
    bytes.resize(wanted);
    DWORD got = 0;
    // An empty file skips the read and succeeds with no bytes.
    ok = ok && (wanted == 0 || ReadFile(h, &bytes[0], wanted, &got, nullptr));
    CloseHandle(h);
    // Fewer bytes than wanted can arrive if the file shrank after its size was taken; the unused
    // rest is cut off, and a failure leaves nothing.
    bytes.resize(ok ? got : 0);
    return ok;
}

bool ProgramFolderSource::Ask(const std::string& text)
{
    return MessageBoxOwner::AskYesNo(text);
}
