#pragma once
// The settings file: all application-wide state in one text file, read once
// at start-up and written once, completely, when the frame closes. The frame
// keeps one SettingsFile from start to shutdown; it holds the frame's own
// values (FrameSettings), hands every other section to its owner, and keeps
// the lines of any section whose owner is not installed (or that this
// version does not know) to write them back unchanged, so that a user's file
// survives a program that does not understand all of it.
//
// Nothing here silently loses a file:
//   - the whole file is read (not only its first 2000 lines);
//   - a file that exists but cannot be read is never written over;
//   - a file that cannot be taken as it is (wrong first line, too short,
//     sections whose lines an owner could not keep) is copied beside itself
//     before it can be replaced, and the user is told once, at start-up.
//
// Use: the frame holds one SettingsFile and one FrameSettings (folders set to
// WindowsFolder first), calls InstallStandardOwners(&FreeButtons) once, then
// Read(SettingsPath, settings) at start-up (and EnsureFonts of the standard
// font set after it), Write(SettingsPath, settings, input) at shutdown.
//
// Portable: no Windows header; file access goes through util.
#include "util/Globals.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ButtonList;
class AssociationMap;
class FontChoice;
class FontSet;
class ColourSetList;
class DesignList;

// Settings lines as the section owners take them: slot 0 unused, line n of
// the file in slot n.
using SettingsLines = std::vector<std::string>;

extern const char* const kSettingsTitle;    // "ZentrovaのIniファイル"
extern const char* const kSettingsHeader;   // "ZentrovaのIniファイル  (Ver3.0)"

// The values of option line 1, by position (the frame's general options).
struct SettingsOptions {
    int SwitchPanels = 0;        // 1
    int MinimizeAfterRun = 0;    // 2
    int RunStartup = 0;          // 3
    int MarkPanelButtons = 0;    // 6
    int PanelMenuItems = 48;     // 7: 12 ... 48
    int SortInputHistory = 0;    // 8: 0 or 1
    int OpenAtMouse = 0;         // 9
    int keptChoice = 0;            // 10: 0 ... 2
    int StartWithoutPanels = 0;  // 14
    int StartMinimized = 0;      // 16
    int FolderWithoutTree = 0;   // 17
    int keptNumber = 9;         // 18: 7 ... 16
    int kept[5] = {0, 0, 0, 0, 0};  // 19 ... 23, only carried
};

// The remembered screen rectangles of the dialogs, in file order.
enum class DialogRectId {
    PanelListDialog, SettingsSheet, ButtonSearchDialog, KeyBox, InputHistoryPopup, InputHistoryPopupOneColumn,
    LongTextDialog, StandardFontDialog,
    Count
};

// The frame's own sections. The caller sets the folders to WindowsFolder
// before reading (their value when the file names none).
struct FrameSettings {
    SettingsOptions options;
    std::string PanelButtonMark = "◆";
    std::string NewPanelMenuButtons = "11000000";
    std::string ExeDialogFolder;
    std::string FileDialogFolder;
    ScreenRect FrameRect{50, 50, 120, 120};
    unsigned long CurrentOutlineColour = 0x0000FF;   // [SCREENSW] value 5
    unsigned long FreeOutlineColour = 0x606060;      // [SCREENSW] value 6
    // Panel names (no ".ixx"), newest first; slot 0 unused.
    std::vector<std::string> PanelHistory{std::string()};
    ScreenRect dialogRects[int(DialogRectId::Count)] = {};

    ScreenRect& DialogRect(DialogRectId id) { return dialogRects[int(id)]; }
};

// Section owner: read takes its section from the lines (never changing
// them) and answers false only when start-up must fail; write appends its
// header, its lines and its closing empty line, false to stop the whole
// write.
//
// writeOnlyAppends: the write changes nothing but the lines it appends. The
// file then calls it once more right after reading: fewer lines than the
// section had means lines were dropped (the file is kept as a backup copy
// before it can be replaced). heldLines (when the write has other effects)
// tells how many section lines the owner holds after reading, for the same
// check.
struct SettingsOwner {
    std::function<bool(const SettingsLines& lines)> read;
    std::function<bool(SettingsLines& lines)> write;
    bool writeOnlyAppends = false;
    std::function<int()> heldLines;
};

// The standard-font line (line 3, "[AppDefFontData]..."): read gets line 3
// whenever the file has at least six lines; line gives the line to write.
struct FontLineOwner {
    std::function<void(const std::string& line)> read;
    std::function<std::string()> line;
};

// The objects behind the standard owners.
struct SettingsOwnerObjects {
    ButtonList* freeButtons = nullptr;
    DesignList* designs = nullptr;
    ColourSetList* colourSets = nullptr;
    AssociationMap* associations = nullptr;
    FontChoice* fonts = nullptr;
    FontSet* fontSlots = nullptr;
};

struct SettingsReadResult {
    bool ok = false;          // false: start-up fails (the [PANEL], [OUTSW] or
                              // [EXTTABLE] reader failed). A file without
                              // "[STARTFILE]" starts from the history or the
                              // default panel and is kept as a copy instead.
    bool firstStart = false;  // no usable file: defaults, DefaultPanelFile only
    bool missing = false;     // there was no file at all
    bool unreadable = false;  // a file is there but could not be read: it is
                              // never written over in this run
    // Panel file names to open, in order (at most 30; plain names ending in
    // ".ixx"; each exists in the program folder unless firstStart).
    std::vector<std::string> startList;
    std::string backupPath;   // where a copy of the old file was kept, if one was
    std::string notice;       // what the user was told, if anything
};

// What the frame knows only at shutdown.
struct SettingsWriteInput {
    bool frameMinimised = false;
    // [STARTFILE]: the panels whose windows are visible, in PanelList order
    // (current panel last); when minimised, MinimizedPanels in reverse order.
    std::vector<std::string> startList;
    // Panels of PanelList whose windows exist, in PanelList order: entered at
    // the front of PanelHistory unless the frame is minimised.
    std::vector<std::string> openPanels;
    // The frame window's rectangle ([MENUSW] holds 0,0,0,0 when minimised).
    ScreenRect frameWindowRect;
};

class SettingsFile {
public:
    SettingsFile();

    // Installs the owner of one of the layout's sections ("[DEFDESIGN]",
    // "[COLORLIST]", "[PANEL]", "[OUTSW]", "[EXTTABLE]", the five history
    // sections, "[FONTSET]"). False for any other header.
    bool SetOwner(const std::string& header, SettingsOwner owner);
    void SetFontLineOwner(FontLineOwner owner);
    // Installs the owners this build has: the standard font line and the
    // control font slots, DesignList, ColourSetList, the menu entry table,
    // the free buttons (freeButtons may be null: the section is then kept
    // as it is) and the association table, all the application's own.
    void InstallStandardOwners(ButtonList* freeButtons);
    // The same with other objects for some of them (tests, the benchmark);
    // a null member takes the application's object. The menu entry table is
    // always the application's: button records register with it.
    void InstallOwners(const SettingsOwnerObjects& objects);

    // How the user is told about a kept backup or an unreadable file; by
    // default util's InformUser.
    void SetNotifier(std::function<void(const std::string& text)> tell) { tell_ = std::move(tell); }
    // Whether a panel file exists in the program folder (start list and
    // history checks); by default a look into ProgramFolder.
    void SetPanelFileTest(std::function<bool(const std::string& fileName)> exists) {
        panelFileExists_ = std::move(exists);
    }

    // Start-up: reads path into frame and the owners.
    SettingsReadResult Read(const std::string& path, FrameSettings& frame);
    // Shutdown: builds the whole file and writes it in one piece (atomically).
    // False when an owner refused, the old file could not be read at start,
    // or the disk write failed (the previous file then stays whole).
    bool Write(const std::string& path, FrameSettings& frame, const SettingsWriteInput& input);

    // The same without files (tests, fuzzing, the benchmark). lines holds the
    // file's lines in slots 1 ...; a file that could not be taken as it is
    // sets *damaged (when given).
    SettingsReadResult ReadLines(const SettingsLines& lines, FrameSettings& frame, bool* damaged = nullptr);
    bool BuildLines(FrameSettings& frame, const SettingsWriteInput& input, SettingsLines& out);

private:
    struct Section;
    Section* FindSection(const std::string& header);
    void ReadSections(const SettingsLines& lines, FrameSettings& frame, bool firstStart,
                      SettingsReadResult& result, bool& damaged);
    void FindHeaders(const SettingsLines& lines, bool& damaged);
    void ReadStartList(const SettingsLines& lines, bool firstStart, SettingsReadResult& result, bool& damaged);
    bool HeaderMatches(const Section& section, const std::string& line) const;

    std::vector<std::unique_ptr<Section>> sections_;   // in the order of the file
    FontLineOwner fontLine_;
    std::string keptFontLine_;
    std::vector<SettingsLines> unknownBlocks_;   // sections this version does not know
    std::function<void(const std::string&)> tell_;
    std::function<bool(const std::string&)> panelFileExists_;
    bool writeRefused_ = false;

public:
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
};

// --- Helpers shared with other owners -----------------------------------

// The rule for adding to a history list: refused when empty, beginning with
// "[" or longer than maxLength; an equal entry is removed (ASCII case
// ignored when ignoreCase); the last entries are dropped while more than
// maxEntries are held; then the entry goes to the front or the end. list
// keeps slot 0 unused. Answers whether the entry was added.
bool AddToHistory(std::vector<std::string>& list, const std::string& entry, int maxEntries,
                  int maxLength, bool ignoreCase, bool atFront);
// Removes an entry with the same matching, adding nothing.
bool RemoveFromHistory(std::vector<std::string>& list, const std::string& entry, bool ignoreCase);
// PanelHistory: 48 entries of at most 250 bytes, case ignored, at the front.
bool AddToPanelHistory(std::vector<std::string>& history, const std::string& name);
bool RemoveFromPanelHistory(std::vector<std::string>& history, const std::string& name);

// Reads a rectangle section: header found ignoring case, the next line must
// hold exactly four values and a size within min ... max; then the corner is
// clamped into the screen (screenW x screenH). Otherwise rect stays.
bool ReadRectSection(const SettingsLines& lines, const std::string& header, int minW, int minH,
                     int maxW, int maxH, int screenW, int screenH, ScreenRect& rect);
void WriteRectSection(SettingsLines& lines, const std::string& header, const ScreenRect& rect);

// The header text of a dialog rectangle section ("[CPnlop]" ...).
const char* DialogRectHeader(DialogRectId id);
