#include "buttons/ButtonRecord.h"

#include "util/Globals.h"
#include "buttons/ButtonHost.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonPlatform.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "design/ColourSetList.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"
#include "util/Path.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>

const char* const kTopMenuTitle = "メ ニ ュ ー";

namespace {

const char kUndeterminedProgram[] = "実行ファイル不明";
const char kFailureCaption[] = "ボタンの登録／実行はできません";
const char kDuplicateCaption[] = "既存のボタンと重複しています。";
const char kIxx[] = ".ixx";

// The work-area side as the positions use it: cut to a multiple of the grid
// step 10 (a side below 10 stays), and never below 1 so nothing divides by 0.
long long GridSide(int side)
{
    long long d = side >= 10 ? side - side % 10 : side;
    return d < 1 ? 1 : d;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A comma would split its field when the line is read again. A "," byte is
// always a character of its own (StandsAlone), so every one is replaced.
std::string WithoutCommas(std::string text)
{
    for (std::size_t i = text.find(','); i != std::string::npos; i = text.find(',', i + 1))
        text[i] = '_';
    return text;
}

bool HasComma(const std::string& text)
{
    return text.find(',') != std::string::npos;
}

// EndsWith (ASCII case ignored, at a character start) for a lower-case
// ASCII suffix, with the cheap byte test first: most texts differ in their
// last bytes already.
bool EndsWithLowerAscii(const std::string& text, const char* suffix, std::size_t n)
{
    if (n == 0 || n > text.size())
        return false;
    const std::size_t at = text.size() - n;
    for (std::size_t k = 0; k < n; ++k)
        if (LowerAsciiChar(text[at + k]) != suffix[k])
            return false;
    return EndsWith(text, suffix);
}

template <std::size_t N> bool EndsWithLowerAscii(const std::string& text, const char (&suffix)[N])
{
    return EndsWithLowerAscii(text, suffix, N - 1);
}

// The name the menu entry table files a panel under.
std::string WithoutIxx(const std::string& name)
{
    return EndsWith(name, kIxx) ? name.substr(0, name.size() - 4) : name;
}

// ":\" somewhere after the first character: a path with a drive.
bool HasDriveAfterFirstChar(const std::string& path)
{
    if (path.empty())
        return false;
    return FindInText(path, ":\\", NextChar(path, 0)) != kNoPos;
}

void ShowFailure(const std::string& name, bool associationHint)
{
    ButtonInfoBox(ButtonFailureText(name, associationHint), kFailureCaption);
}

// The old interface handed the fields on as C strings: a NUL byte inside a
// field ended it there.
std::string_view CutAtNul(std::string_view field)
{
    std::size_t nul = field.find('\0');
    return nul == std::string_view::npos ? field : field.substr(0, nul);
}

const char* KindLabel(int kind)
{
    switch (kind) {
    case kMenuButton: return "メニューボタン　";
    case kPanelButton: return "パネルボタン　";
    default: return "実行ファイル　";
    }
}

} // namespace

int FreeRelativeFromPixels(int pixels, int side)
{
    long long d = GridSide(side);
    long long scaled = (long long)pixels * 10000;
    long long v = scaled / d;
    if (scaled % d > d / 2)
        ++v;
    return (int)Clamp(v, INT_MIN, INT_MAX);
}

int FreePixelsFromRelative(int relative, int side)
{
    return (int)Clamp(GridSide(side) * relative / 10000, INT_MIN, INT_MAX);
}

std::string ButtonFailureText(const std::string& name, bool associationHint)
{
    std::string text = Quoted(name.empty() ? std::string("__ファイル名が選択されていません__") : name);
    text += "\n\n";
    text += "このファイル／あるいはパネルは、実行できません。";
    if (associationHint) {
        text += "\n\n";
        text += "このファイルを開くための実行ファイルを";
        text += "\n\n";
        text += "[ 関連付け ]　プロパページ　で設定できます。";
    }
    return text;
}

ButtonRecord::ButtonRecord()
{
    SetDefaultColours(kMenuButton);
}

ButtonRecord::ButtonRecord(int kind)
{
    this->kind = ClampInt(kind, kMenuButton, kFileButton);
    SetDefaultColours(this->kind);
}

ButtonRecord::~ButtonRecord()
{
    if (freeButtonWindow)
        TheButtonHost().DetachFreeButton(freeButtonWindow);
    DestroyButtonIcon(icon);
}

ButtonRecord* ButtonRecord::CreateButton(const ButtonRecord* source)
{
    if (!source)
        return nullptr;
    ButtonRecord* copy = new ButtonRecord();
    if (!copy->CopyFrom(source)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

ButtonRecord* ButtonRecord::CreateButton(bool resolve, bool ask, int kind, const char* title,
                                 const char* target, const char* document, const char* iconFile,
                                 int iconIndex, int showCommand)
{
    ButtonRecord* record = new ButtonRecord(kind);
    if (!record->Set(resolve, ask, kind, title, target, document, iconFile, iconIndex,
                     showCommand)) {
        delete record;
        return nullptr;
    }
    return record;
}

void ButtonRecord::SetDefaultColours(int group)
{
    ColourGroup c = AppColourSetList().GroupOfStandard(ClampInt(group, 0, 2) * 5);
    frameColour = ClampColour(c[0]);
    backColour = ClampColour(c[1]);
    textColour = ClampColour(c[2]);
    topLeftColour = ClampColour(c[3]);
    bottomRightColour = ClampColour(c[4]);
}

void ButtonRecord::ReplaceIcon(IconHandle newIcon)
{
    // Every handle given here is a reference of its own, even one equal to
    // the icon held (one source's icon is shared): the old one goes back.
    DestroyButtonIcon(icon);
    icon = newIcon;
}

void ButtonRecord::ResetFields()
{
    // What reading gave stays known to the panel file's comparison.
    SettleIcon();
    ReplaceIcon(nullptr);
    kind = kMenuButton;
    title.clear();
    target.clear();
    document.clear();
    showCommand = kShowNormal;
    iconFile.clear();
    iconIndex = 0;
    menuEntry = 0;
    SetFreeData(FreeButtonData());
    leftAsRead_ = PlaceAsRead();
    topAsRead_ = PlaceAsRead();
}

void ButtonRecord::Reset()
{
    // The window link stays: it is not content, and a window whose record
    // forgot it would be left pointing at a record that no longer knows it.
    ResetFields();
    SetDefaultColours(kMenuButton);
}

bool ButtonRecord::CopyFrom(const ButtonRecord* other)
{
    if (!other || other == this)
        return false;
    other->SettleIcon();
    const bool shown = freeButtonWindow != nullptr;
    const FreeButtonData ownFree = GetFreeData();
    const PlaceAsRead keptLeft = leftAsRead_, keptTop = topAsRead_;
    Reset();
    kind = other->kind;
    title = other->title;
    target = other->target;
    document = other->document;
    showCommand = other->showCommand;
    iconFile = other->iconFile;
    iconIndex = other->iconIndex;
    menuEntry = other->menuEntry;
    // A shown free button gets new content but keeps its place and look.
    if (shown) {
        SetFreeData(ownFree);
        leftAsRead_ = keptLeft;
        topAsRead_ = keptTop;
    } else {
        SetFreeData(other->GetFreeData());
        leftAsRead_ = other->leftAsRead_;
        topAsRead_ = other->topAsRead_;
    }
    ReplaceIcon(CopyButtonIcon(other->icon));
    SetColours(other->GetColours());
    return true;
}

void ButtonRecord::SetColours(const ButtonColours& colours)
{
    frameColour = ClampColour((long long)colours[0]);
    backColour = ClampColour((long long)colours[1]);
    textColour = ClampColour((long long)colours[2]);
    topLeftColour = ClampColour((long long)colours[3]);
    bottomRightColour = ClampColour((long long)colours[4]);
    if (!freeButtonWindow) {
        freeBackColour = backColour;
        freeTextColour = textColour;
    }
}

ButtonColours ButtonRecord::GetColours() const
{
    return ButtonColours{{frameColour, backColour, textColour, topLeftColour, bottomRightColour}};
}

FreeButtonData ButtonRecord::GetFreeData() const
{
    FreeButtonData d;
    d.style = {{freeOutline, freeSizeKind, freeFontStep, freeFrame, freeRelief, freeStretch}};
    d.left = freeLeft;
    d.top = freeTop;
    d.backColour = freeBackColour;
    d.textColour = freeTextColour;
    return d;
}

void ButtonRecord::SetFreeData(const FreeButtonData& d)
{
    int* styles[6] = {&freeOutline, &freeSizeKind, &freeFontStep, &freeFrame, &freeRelief, &freeStretch};
    for (int i = 0; i < 6; ++i)
        *styles[i] = ClampInt(d.style[i], kFreeStyleMin[i], kFreeStyleMax[i]);
    freeLeft = d.left;
    freeTop = d.top;
    freeBackColour = ClampColour((long long)d.backColour);
    freeTextColour = ClampColour((long long)d.textColour);
}

bool ButtonRecord::Set(bool resolve, bool ask, int kindIn, const char* titleIn, const char* targetIn,
                   const char* documentIn, const char* iconFileIn, int iconIndexIn,
                   int showCommandIn)
{
    if (!titleIn || !targetIn)
        return false;
    const std::string_view document = documentIn ? std::string_view(documentIn) : std::string_view();
    const std::string_view iconFile = iconFileIn ? std::string_view(iconFileIn) : std::string_view();
    return SetParts(resolve, ask, kindIn, titleIn, targetIn, documentIn ? &document : nullptr,
                    iconFileIn ? &iconFile : nullptr, iconIndexIn, showCommandIn);
}

bool ButtonRecord::SetParts(bool resolve, bool ask, int kindIn, std::string_view givenTitle,
                        std::string_view givenTarget, const std::string_view* documentIn,
                        const std::string_view* iconFileIn, int iconIndexIn, int showCommandIn,
                        bool deferIcon)
{
    // An icon still owed from an earlier read is what this record shows
    // until replaced: a menu or panel Set keeps it.
    SettleIcon();
    kind = ClampInt(kindIn, kMenuButton, kFileButton);
    std::string f = iconFileIn ? std::string(*iconFileIn) : std::string();
    int i = iconFileIn ? iconIndexIn : 0;
    if (kind == kMenuButton && !givenTitle.empty())
        return SetMenuParts(givenTitle, givenTarget, f, i);
    if (kind == kPanelButton && !givenTarget.empty())
        return SetPanelParts(givenTitle, givenTarget, f, i);
    if (kind != kFileButton || givenTarget.empty()) {
        ShowFailure(std::string(givenTarget), false);
        return false;
    }
    if (!SetFileTarget(resolve, ask, givenTitle, givenTarget, documentIn, f, i))
        return false;
    // The button line has no escaping: a comma in a path would split the
    // record when it is read back, so such a file is refused outright. (The
    // fields of a line read, deferIcon, were cut at the commas.)
    if (!deferIcon) {
        if (title.find(',') != std::string::npos)
            title = WithoutCommas(title);
        for (const std::string* path : {&target, &document, &f}) {
            if (HasComma(*path)) {
                ShowFailure(*path, false);
                return false;
            }
        }
    }
    showCommand = showCommandIn == kShowMinimised ? kShowMinimised : kShowNormal;
    return SetFileIcon(resolve, givenTarget, f, i, deferIcon);
}

bool ButtonRecord::SetMenuParts(std::string_view givenTitle, std::string_view givenTarget, const std::string& f,
                                int i)
{
    MenuEntryTable& table = AppMenuEntryTable();
    const std::string name(givenTitle);
    if (table.FindEntry(name) < 1) {
        ShowFailure(std::string(givenTarget), false);
        return false;
    }
    title = name;
    target = name;
    menuEntry = table.Register(title, target, f, i);
    if (menuEntry < 1) {
        ShowFailure(std::string(givenTarget), false);
        return false;
    }
    return true;
}

bool ButtonRecord::SetPanelParts(std::string_view givenTitle, std::string_view givenTarget, const std::string& f,
                                 int i)
{
    MenuEntryTable& table = AppMenuEntryTable();
    const std::string panelFile(givenTarget);
    // Panel files are opened, written and deleted by this name: only a
    // plain name in the program folder will do.
    if (!EndsWith(panelFile, kIxx) || !IsSafePanelFileName(panelFile)) {
        ShowFailure(panelFile, false);
        return false;
    }
    std::string t(givenTitle);
    const std::string withIxx = EndsWith(t, kIxx) ? t : t + kIxx;
    if (!EqualsNoCase(panelFile, withIxx)) {
        t = TheButtonHost().OpenPanelCaption(panelFile);
        if (t.empty())
            t = table.NameOfFile(panelFile);
    }
    if (t.empty())
        t = panelFile;
    if (EndsWith(t, kIxx))
        t.resize(t.size() - 4);
    title = WithoutCommas(t);
    target = panelFile;
    menuEntry = table.Register(title, target, f, i);
    if (menuEntry < 1) {
        ShowFailure(panelFile, false);
        return false;
    }
    // The table looks a file up by its name without ".ixx", as it
    // registered the title: when the two are the same name, the entry
    // registered is the one the file finds, and no second search is made.
    const MenuEntry* entry = table.EntryAt(menuEntry);
    std::string name = entry && EqualsNoCase(WithoutIxx(target), WithoutIxx(title)) ? entry->entryName
                                                                                    : table.NameOfFile(target);
    if (name.empty() && entry)
        name = entry->entryName;
    title = name;
    return true;
}

bool ButtonRecord::SetFileTarget(bool resolve, bool ask, std::string_view givenTitle, std::string_view givenTarget,
                                 const std::string_view* documentIn, std::string& f, int& i)
{
    if (!resolve) {
        title = givenTitle;
        target = givenTarget;
        if (documentIn)
            document = *documentIn;
        return true;
    }
    ResolvedFile resolved;
    if (!TheButtonHost().ResolvesFiles()) {
        ShowFailure(std::string(givenTarget), false);
        return false;
    }
    // Resolution reports its own failures.
    if (!TheButtonHost().ResolveFileButton(std::string(givenTitle), std::string(givenTarget), !f.empty(), ask,
                                           &resolved))
        return false;
    title = resolved.title;
    target = resolved.target;
    document = resolved.document;
    if (resolved.useDefaultIcon && f.empty())
        DefaultIconSource(f, i);
    return true;
}

bool ButtonRecord::SetFileIcon(bool resolve, std::string_view givenTarget, std::string f, int i, bool deferIcon)
{
    if (f.empty() && EndsWithLowerAscii(target, "\\control.exe")) {
        std::string control = FindInSystemFolders("control.exe");
        if (!control.empty() && EqualsNoCase(target, control))
            DefaultIconSource(f, i);
    }

    if (HasDriveAfterFirstChar(f)) {
        // The source is kept even when it cannot be loaded now (a drive that
        // is away): it is the button's choice, and the next start may load it.
        if (deferIcon || !LoadIcon(f, i)) {
            ReplaceIcon(nullptr);
            iconFile = f;
            iconIndex = i;
        }
        if (deferIcon)
            pendingIcon_ = PendingIcon::FromIconFile;
        return true;
    }

    if (deferIcon) {
        // What a failed load leaves, until the load is made.
        ReplaceIcon(nullptr);
        iconFile.clear();
        iconIndex = 0;
        pendingIcon_ = PendingIcon::FromButton;
        return true;
    }
    std::string source = target;
    if (target == kUndeterminedProgram ||
        (!document.empty() && IsFolder(document, true, false, true)))
        source = document;
    if (!LoadIcon(source, 0)) {
        ReplaceIcon(nullptr);
        iconFile.clear();
        iconIndex = 0;
        if (resolve) {
            ShowFailure(std::string(givenTarget), target == kUndeterminedProgram);
            return false;
        }
    }
    return true;
}

void ButtonRecord::SettleIcon() const
{
    if (pendingIcon_ == PendingIcon::None)
        return;
    const PendingIcon pending = pendingIcon_;
    pendingIcon_ = PendingIcon::None;
    // Only a record ReadLine changed gets here, never a const object.
    const_cast<ButtonRecord*>(this)->LoadPendingIcon(pending);
}

// The icon steps of Set, made now with what the line gave.
void ButtonRecord::LoadPendingIcon(PendingIcon pending)
{
    if (pending == PendingIcon::FromIconFile) {
        const std::string f = iconFile;
        const int i = iconIndex;
        if (!LoadIcon(f, i)) {
            ReplaceIcon(nullptr);
            iconFile = f;
            iconIndex = i;
        }
    } else {
        const std::string& source = pending == PendingIcon::FromButton &&
                                            (target == kUndeterminedProgram ||
                                             (!document.empty() && IsFolder(document, true, false, true)))
                                        ? document
                                        : target;
        if (!LoadIcon(source, 0)) {
            ReplaceIcon(nullptr);
            iconFile.clear();
            iconIndex = 0;
        }
    }
}

bool ButtonRecord::LineTextAwaitsIcon() const
{
    switch (pendingIcon_) {
    case PendingIcon::FromIconFile:
        // LongPath changes only a path with a short (~) component.
        return ContainsChar(iconFile, '~');
    case PendingIcon::FromButton:
        // Loaded from the target, the icon file is the target and is written
        // empty; from a document (or a long form of the target) it is not.
        // The load takes index 0, loaded or not, so another index changes.
        return !document.empty() || target == kUndeterminedProgram || ContainsChar(target, '~') ||
               iconIndex != 0;
    case PendingIcon::FromTarget:
        return ContainsChar(target, '~') || iconIndex != 0;
    default:
        return false;
    }
}

void ButtonRecord::ChooseIconSource() const
{
    if (pendingIcon_ != PendingIcon::FromButton || target == kUndeterminedProgram)
        return;
    if (document.empty() || !IsFolder(document, true, false, true))
        pendingIcon_ = PendingIcon::FromTarget;
    else
        SettleIcon();
}

bool ButtonRecord::LoadIcon(const std::string& file, int index)
{
    // A failed load keeps what the record had: the icon owed to it first.
    SettleIcon();
    if (kind != kFileButton)
        return false;
    IconHandle loaded = LoadButtonIcon(file, index);
    if (!loaded)
        return false;
    ReplaceIcon(loaded);
    std::string longPath = LongPath(file);
    iconFile = longPath.empty() ? file : longPath;
    iconIndex = index;
    return true;
}

bool ButtonRecord::ChangeIcon(const char* file, int index)
{
    if (!file || !*file || index < 0) {
        ButtonBeep();
        return false;
    }
    std::string f = file;
    int i = index;
    MenuEntryTable& table = AppMenuEntryTable();
    std::string defaultName = table.DefaultIconName(nullptr);
    if (!defaultName.empty() && EqualsNoCase(f, defaultName)) {
        if (kind == kFileButton) {
            DefaultIconSource(f, i);
        } else {
            f.clear();
            i = 0;
        }
    }
    // The user chose it now: the file is asked again, not what it gave before.
    if (!f.empty())
        ForgetButtonIconSource(f, i);
    if (kind == kFileButton)
        return LoadIcon(f, i);
    if (!table.SetEntryIcon(menuEntry, title, target, f, i))
        return false;
    TheButtonHost().IconChanged(menuEntry);
    return true;
}

void ButtonRecord::DefaultIconSource(std::string& file, int& index) const
{
    if (EndsWithLowerAscii(target, ".url")) {
        file = FindInSystemFolders("url.dll");
        index = 0;
    } else if (EndsWithLowerAscii(target, "\\control.exe")) {
        file = FindInSystemFolders("shell32.dll");
        index = 35;
    } else {
        file = target;
        index = 0;
    }
}

std::string ButtonRecord::Caption() const
{
    if (kind == kPanelButton)
        return TheButtonHost().PanelButtonMark() + title;
    return title;
}

void ButtonRecord::GetCaptionAndIcon(std::string& caption, IconHandle& shownIcon) const
{
    SettleIcon();
    caption = Caption();
    shownIcon = kind == kFileButton ? icon : AppMenuEntryTable().EntryIcon(menuEntry);
}

bool ButtonRecord::GetCaptionAndLoadedIcon(std::string& caption, IconHandle& shownIcon) const
{
    caption = Caption();
    if (kind == kFileButton && pendingIcon_ != PendingIcon::None) {
        shownIcon = nullptr;
        return false;
    }
    shownIcon = kind == kFileButton ? icon : AppMenuEntryTable().EntryIcon(menuEntry);
    return true;
}

bool ButtonRecord::PendingIconSource(std::string& file, int& index) const
{
    if (kind != kFileButton || pendingIcon_ == PendingIcon::None)
        return false;
    // As LoadPendingIcon chooses.
    if (pendingIcon_ == PendingIcon::FromIconFile) {
        file = iconFile;
        index = iconIndex;
    } else {
        const bool fromDocument = pendingIcon_ == PendingIcon::FromButton &&
                                  (target == kUndeterminedProgram ||
                                   (!document.empty() && IsFolder(document, true, false, true)));
        file = fromDocument ? document : target;
        index = 0;
    }
    return true;
}

bool ButtonRecord::IsTopMenuButton() const
{
    return kind == kMenuButton && EqualsNoCase(title, kTopMenuTitle);
}

int ButtonRecord::RelativeToWrite(const PlaceAsRead& read, int pixels, int side)
{
    if (read.side > 0 && read.side == side && read.pixels == pixels)
        return read.relative;
    return FreeRelativeFromPixels(pixels, side);
}

std::string ButtonRecord::LineText()
{
    std::string line;
    AppendLineText(line);
    return line;
}

void ButtonRecord::AppendLineText(std::string& line, bool settleIcon)
{
    // Most icons owed leave the text as it is whatever loads: those wait
    // for the painting that needs them.
    if (settleIcon) {
        ChooseIconSource();
        if (LineTextAwaitsIcon())
            SettleIcon();
    }
    if (kind != kFileButton)
        AppMenuEntryTable().CopyIconToButton(*this);
    // An icon file equal to the target is written empty (the reader takes
    // the target then), but only with index 0, which that reading gives.
    const bool writeIconFile = iconFile != target || iconIndex != 0;
    // Room for every field at its longest (20 numbers of up to 20 digits,
    // the texts, the markers): the fields are then put in place directly.
    static const char kMarkers[] = "[18]★,[19]OutSwData-->,";
    static const char kEnd[] = "<--DataEnd[30],";
    const std::size_t start = line.size();
    line.resize(start + 20 * 21 + title.size() + target.size() + document.size() +
                (writeIconFile ? iconFile.size() : 0) + 12 + sizeof kMarkers + sizeof kEnd);
    char* p = &line[start];
    char* const limit = &line[0] + line.size();
    auto text = [&p](const std::string& t) {
        std::memcpy(p, t.data(), t.size());
        p += t.size();
        *p++ = ',';
    };
    auto literal = [&p](const char* t, std::size_t n) {
        std::memcpy(p, t, n);
        p += n;
    };
    auto number = [&p, limit](long long v) {
        // Most values are a single digit.
        if ((unsigned long long)v < 10)
            *p++ = (char)('0' + v);
        else
            p = std::to_chars(p, limit, v).ptr;
        *p++ = ',';
    };
    number(kind);
    text(title);
    text(target);
    text(document);
    number(showCommand);
    literal("0,", 2);
    if (writeIconFile)
        text(iconFile);
    else
        *p++ = ',';
    number(iconIndex);
    number(menuEntry);
    literal("0,0,0,", 6);
    number((long long)frameColour);
    number((long long)backColour);
    number((long long)textColour);
    number((long long)topLeftColour);
    number((long long)bottomRightColour);
    literal(kMarkers, sizeof kMarkers - 1);
    number(freeOutline);
    number(freeSizeKind);
    number(freeFontStep);
    number(freeFrame);
    number(freeRelief);
    number(freeStretch);
    number(RelativeToWrite(leftAsRead_, freeLeft, ScreenArea.width));
    number(RelativeToWrite(topAsRead_, freeTop, ScreenArea.height));
    number((long long)freeBackColour);
    number((long long)freeTextColour);
    literal(kEnd, sizeof kEnd - 1);
    line.resize((std::size_t)(p - &line[0]));
}

void ButtonRecord::WriteLine(LineList& lines)
{
    buttonlines::Append(lines, LineText());
}

void ButtonRecord::WriteLine(std::vector<std::string>& lines)
{
    buttonlines::Append(lines, LineText());
}

bool ButtonRecord::ReadLine(const LineList& lines, int index, bool keepFreeColours)
{
    if (index < 1 || index > lines.Count())
        return false;
    return ReadLineText(lines.Line(index), keepFreeColours);
}

bool ButtonRecord::ReadLine(const std::vector<std::string>& lines, int index, bool keepFreeColours)
{
    if (index < 1 || index >= (int)lines.size())
        return false;
    return ReadLineText(lines[index], keepFreeColours);
}

bool ButtonRecord::ReadLineText(const std::string& line, bool keepFreeColours)
{
    return ReadLineView(line, keepFreeColours);
}

bool ButtonRecord::ReadLineView(std::string_view line, bool keepFreeColours)
{
    using buttonlines::ParseInt;
    using buttonlines::ParseNumber;
    std::size_t commas[kButtonLineMaxFields];
    const int n = buttonlines::FindSeparators(line, kButtonLineMaxFields, commas);
    if (n == 14)
        return false;
    if (n < 17)
        return true;   // too short to be a button: nothing changes
    auto f = [line, &commas](int k) { return buttonlines::Field(line, commas, k); };
    SetColours(ButtonColours{{ClampColour(ParseNumber(f(12))), ClampColour(ParseNumber(f(13))),
                              ClampColour(ParseNumber(f(14))), ClampColour(ParseNumber(f(15))),
                              ClampColour(ParseNumber(f(16)))}});
    if (n == kButtonLineFields) {
        FreeButtonData d;
        for (int s = 0; s < 6; ++s)
            d.style[s] = ParseInt(f(19 + s));
        const int w = ScreenArea.width, h = ScreenArea.height;
        const int relLeft = ParseInt(f(25)), relTop = ParseInt(f(26));
        const int left = FreePixelsFromRelative(relLeft, w), top = FreePixelsFromRelative(relTop, h);
        d.left = (int)Clamp(left, 0, (long long)w - 10);
        d.top = (int)Clamp(top, 0, (long long)h - 10);
        // Only a position that needed no clamp is kept as read: a clamped
        // one is written anew from where the button now stands.
        leftAsRead_ = left == d.left ? PlaceAsRead{relLeft, d.left, w} : PlaceAsRead();
        topAsRead_ = top == d.top ? PlaceAsRead{relTop, d.top, h} : PlaceAsRead();
        d.backColour = ClampColour(ParseNumber(f(27)));
        d.textColour = ClampColour(ParseNumber(f(28)));
        SetFreeData(d);
        if (!keepFreeColours) {
            freeBackColour = backColour;
            freeTextColour = textColour;
        }
    }
    // One look at the whole line spares one for each text field.
    const bool hasNul = std::memchr(line.data(), '\0', line.size()) != nullptr;
    auto text = [&f, hasNul](int k) { return hasNul ? CutAtNul(f(k)) : f(k); };
    const std::string_view document = text(3), iconFile = text(6);
    return SetParts(false, false, ParseInt(f(0)), text(1), text(2), &document, &iconFile, ParseInt(f(7)),
                    ParseInt(f(4)), true);
}

std::string ButtonRecord::DuplicateMessage(const ButtonRecord& other) const
{
    const std::string label = KindLabel(kind);
    auto block = [&label](const ButtonRecord& b) {
        std::string s = Quoted(b.title) + "    \n";
        if (!b.target.empty())
            s += label + Quoted(b.target) + "    \n";
        if (!b.document.empty())
            s += "表示ファイル　" + Quoted(b.document) + "    \n";
        return s;
    };
    return block(other) + "\n" + block(*this) + "\n" + kDuplicateCaption + "\n";
}

bool ButtonRecord::IsDuplicateOf(const ButtonRecord& other, bool tell) const
{
    if (!EqualsNoCase(target, other.target) || !EqualsNoCase(document, other.document))
        return false;
    if (tell)
        ButtonInfoBox(DuplicateMessage(other), kDuplicateCaption);
    return true;
}

bool ButtonRecord::Accepts(const ButtonRecord* candidate, const std::string& excludedTarget,
                       bool tell) const
{
    if (!candidate)
        return false;
    if (EqualsNoCase(candidate->title, kTopMenuTitle) || candidate->target.empty() ||
        candidate->target == excludedTarget)
        return false;
    return !IsDuplicateOf(*candidate, tell);
}

bool ButtonRecord::ShowAsFreeButton(ButtonList& owner)
{
    if (freeButtonWindow)
        return true;
    if (!TheButtonHost().MakesFreeButtons())
        return false;
    FreeButtonWindow* window = TheButtonHost().CreateFreeButton(owner, *this);
    if (!window)
        return false;
    freeButtonWindow = window;
    return true;
}

void ButtonRecord::CloseFreeButton()
{
    if (!freeButtonWindow)
        return;
    // The close is posted, so the window outlives this call: the link stays
    // until the window clears it on its destruction, and a record deleted
    // before that still detaches itself from the window.
    TheButtonHost().CloseFreeButton(freeButtonWindow);
}

int ButtonRecord::Run(void* owner, bool tell, bool askDelete)
{
    return TheButtonHost().Run(owner, kind, title, target, document, showCommand, tell, askDelete);
}
