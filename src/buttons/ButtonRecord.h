#pragma once
// One registered button: what it starts, how it is captioned, its icon and
// colours, and the values it needs when it floats alone on the desktop as a
// free button. Its text form is the 30-field "button line" of the panel
// files ("[ITEM]") and of the settings file ("[OUTSW]").
//
// Portable: the icon is an opaque handle and everything above the data
// model (resolution, running, windows, the frame) is reached through
// ButtonHost.h.
#include "buttons/ButtonIcon.h"

// <windows.h> maps LoadIcon to LoadIconW; the record's own LoadIcon must keep
// its name in files that include both (include this header after the
// Windows headers there, and call the system's LoadIconW by that name).
#ifdef LoadIcon
#undef LoadIcon
#endif

#include <array>
#include <string>
#include <string_view>
#include <vector>

class ButtonList;
class FreeButtonWindow;
class LineList;

constexpr int kMenuButton = 0;    // runs a built-in menu function
constexpr int kPanelButton = 1;   // shows another panel
constexpr int kFileButton = 2;    // starts a program, with a document or not

constexpr int kShowNormal = 5;
constexpr int kShowMinimised = 6;

constexpr int kButtonLineFields = 30;
constexpr int kButtonLineMaxFields = 50;   // a longer line's rest is ignored

// "メ ニ ュ ー": the top-menu button every panel holds as its first button.
extern const char* const kTopMenuTitle;

// Five colours in the order frame, background, text, top-left edge,
// bottom-right edge (COLORREF 0x00BBGGRR, always within 0 ... 0xFFFFFF).
using ButtonColours = std::array<unsigned long, 5>;

// Ranges of the free-button style values (shape, size kind, font step,
// frame width, relief, stretch).
constexpr int kFreeStyleMin[6] = {0, 0, 1, 0, 0, 0};
constexpr int kFreeStyleMax[6] = {4, 7, 5, 2, 2, 4};

// The ten values of a free button, as the free button window copies them
// in and out.
struct FreeButtonData {
    std::array<int, 6> style{{2, 2, 2, 1, 1, 0}};
    int left = 400;
    int top = 400;
    unsigned long backColour = 0x00FF00;
    unsigned long textColour = 0x000000;
};

class ButtonRecord {
public:
    // A record with the colours of group 0 of the standard colour set (the
    // state before a line is read).
    ButtonRecord();
    // A record with the default colours of the kind's group.
    explicit ButtonRecord(int kind);
    ~ButtonRecord();
    ButtonRecord(const ButtonRecord&) = delete;
    ButtonRecord& operator=(const ButtonRecord&) = delete;

    // A copy of source; null when there is none.
    static ButtonRecord* CreateButton(const ButtonRecord* source);
    // A record made for kind and then Set; null when Set fails.
    static ButtonRecord* CreateButton(bool resolve, bool ask, int kind, const char* title,
                                  const char* target, const char* document,
                                  const char* iconFile, int iconIndex, int showCommand);

    // False when other is missing or this record. Copies every stored field
    // and a duplicate of the icon. A record shown as a free button keeps its
    // window and its own ten free-button values (its content is replaced,
    // its place and look stay); any other copy takes the free values and
    // then the free colours of its background and text.
    bool CopyFrom(const ButtonRecord* other);
    // Every field back to its default, the icon destroyed, colours of
    // group 0. A free button window showing the record stays attached.
    void Reset();

    // Sets the record from its parts; a null pointer is a missing value,
    // which for title and target fails. `resolve` runs the file-button
    // resolution (shortcuts, associations) and `ask` lets it ask the user.
    // Shows the failure message on failure; the record may then be partly
    // changed and the caller destroys it.
    bool Set(bool resolve, bool ask, int kind, const char* title, const char* target,
             const char* document, const char* iconFile, int iconIndex, int showCommand);

    // Every store clamps into 0 ... 0xFFFFFF. Without a free button window
    // the free background and text colours follow.
    void SetColours(const ButtonColours& colours);
    ButtonColours GetColours() const;

    FreeButtonData GetFreeData() const;
    // Styles clamped into their ranges, colours into 0 ... 0xFFFFFF.
    void SetFreeData(const FreeButtonData& data);

    // File buttons only. The icon, iconFile and iconIndex are replaced only
    // when the new icon loads, so a source on a drive that is away now is
    // not forgotten.
    bool LoadIcon(const std::string& file, int index);
    // The icon the user chose; file "deficon" returns to the default icon.
    // Menu and panel buttons change their menu entry's icon, which every
    // button of that entry shows.
    bool ChangeIcon(const char* file, int index);
    // Where the default icon of a file button comes from.
    void DefaultIconSource(std::string& file, int& index) const;
    // The caption (panel buttons may carry the panel mark) and the icon to
    // show (not owned by the caller).
    void GetCaptionAndIcon(std::string& caption, IconHandle& icon) const;
    // The same without loading an icon still owed (see SettleIcon): false,
    // and no icon, while it is.
    bool GetCaptionAndLoadedIcon(std::string& caption, IconHandle& icon) const;
    // Where an icon still owed will be loaded from; false when none is.
    bool PendingIconSource(std::string& file, int& index) const;
    std::string Caption() const;
    IconHandle Icon() const
    {
        SettleIcon();
        return icon;
    }
    // A record read from a line leaves its icon unloaded until it is first
    // needed (Icon, GetCaptionAndIcon, a copy, LoadIcon, a line text that
    // depends on it, or this call): loading means asking the disk, and a
    // panel read must not ask it once per button. iconFile and iconIndex
    // follow the load, so code that reads them directly settles the icon
    // first.
    void SettleIcon() const;

    bool IsTopMenuButton() const;

    // The 30-field button line. Menu and panel buttons first take their
    // icon source from their menu entry. Never truncated.
    std::string LineText();
    // The same appended to line (a reader comparing many lines reuses one
    // buffer). The icon is settled first where the text depends on it;
    // without settleIcon not even then, and the icon file is written as it
    // stands before the load.
    void AppendLineText(std::string& line, bool settleIcon = true);
    // Right after ReadLine: the line text may still change when the icon
    // is settled (the icon file kept then depends on what loads).
    bool LineTextAwaitsIcon() const;
    void WriteLine(LineList& lines);
    void WriteLine(std::vector<std::string>& lines);
    // Reads line `index` (1 ... last line; slot 0 is never read).
    bool ReadLine(const LineList& lines, int index, bool keepFreeColours);
    bool ReadLine(const std::vector<std::string>& lines, int index, bool keepFreeColours);
    bool ReadLineText(const std::string& line, bool keepFreeColours);
    bool ReadLineView(std::string_view line, bool keepFreeColours);

    // Same target and document, letter case ignored; with tell the
    // duplicate message names other first.
    bool IsDuplicateOf(const ButtonRecord& other, bool tell) const;
    std::string DuplicateMessage(const ButtonRecord& other) const;
    // The candidate may stand beside this button.
    bool Accepts(const ButtonRecord* candidate, const std::string& excludedTarget, bool tell) const;

    // The window itself sets and clears freeButtonWindow as well; closing
    // posts the close and the link lasts until the window is destroyed.
    bool ShowAsFreeButton(ButtonList& owner);
    void CloseFreeButton();

    // Launching is not the record's own business: it goes to the installed
    // launcher (ButtonHost). 0 when none is installed.
    int Run(void* owner, bool tell, bool askDelete);

    // The free button window showing this record; not owned, never stored.
    FreeButtonWindow* freeButtonWindow = nullptr;
    int kind = kMenuButton;
    std::string title;
    std::string target;
    std::string document;
    int showCommand = kShowNormal;
    std::string iconFile;
    int iconIndex = 0;
    int menuEntry = 0;
    unsigned long frameColour = 0, backColour = 0, textColour = 0,
                  topLeftColour = 0, bottomRightColour = 0;
    int freeOutline = 2, freeSizeKind = 2, freeFontStep = 2, freeFrame = 1, freeRelief = 1,
        freeStretch = 0;
    int freeLeft = 400, freeTop = 400;
    unsigned long freeBackColour = 0x00FF00, freeTextColour = 0x000000;

private:
    // The relative free position as last read, with the pixels it gave and
    // the work area it was read on: a position that has not moved since is
    // written back exactly as read, so a file saved again is unchanged
    // (7812 reads as 999 on 1280 pixels, and 999 alone would write 7805).
    struct PlaceAsRead {
        int relative = 0;
        int pixels = 0;
        int side = 0;   // 0: not read
    };
    static int RelativeToWrite(const PlaceAsRead& read, int pixels, int side);

    // What ReadLine left to load: the icon file of the line (it has a
    // drive), or the button's own target or folder document.
    // FromTarget: the document proved no folder, the target is the source.
    enum class PendingIcon : unsigned char { None, FromIconFile, FromButton, FromTarget };

    // Set with the texts as views; document and iconFile null when not
    // given. deferIcon (reading a line) leaves the icon to SettleIcon.
    bool SetParts(bool resolve, bool ask, int kind, std::string_view title, std::string_view target,
                  const std::string_view* document, const std::string_view* iconFile, int iconIndex,
                  int showCommand, bool deferIcon = false);
    // Its steps: a menu button's entry, a panel button's file and entry, a
    // file button's target (resolved when asked) and its icon source f, i.
    bool SetMenuParts(std::string_view title, std::string_view target, const std::string& f, int i);
    bool SetPanelParts(std::string_view title, std::string_view target, const std::string& f, int i);
    bool SetFileTarget(bool resolve, bool ask, std::string_view title, std::string_view target,
                       const std::string_view* document, std::string& f, int& i);
    bool SetFileIcon(bool resolve, std::string_view target, std::string f, int i, bool deferIcon);
    void LoadPendingIcon(PendingIcon pending);
    // Settles where the icon comes from without loading it when that is
    // the target; a folder document is loaded at once.
    void ChooseIconSource() const;
    void SetDefaultColours(int group);
    void ResetFields();
    void ReplaceIcon(IconHandle newIcon);

    IconHandle icon = nullptr;
    mutable PendingIcon pendingIcon_ = PendingIcon::None;
    // The icon file once the icon owed by the last ReadLine was loaded.
    PlaceAsRead leftAsRead_, topAsRead_;
};

// The failure message of registering a button: name empty gives "no file
// name chosen"; the hint names the associations page.
std::string ButtonFailureText(const std::string& name, bool associationHint);

// The relative form of free-button positions: 1/10000 of the work-area
// side truncated to a multiple of 10, in 64 bits, every division guarded.
int FreeRelativeFromPixels(int pixels, int side);
int FreePixelsFromRelative(int relative, int side);
