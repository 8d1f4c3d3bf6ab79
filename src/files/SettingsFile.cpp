/*
 * Reads and writes the settings text file: a title line, a font line, a caption colour line, then
 * headed sections. Reading finds all headers in one pass, then goes through kSections in order and
 * gives each section to a reader here or to the owner registered for it; writing goes through the
 * same table. Lines without a reader are held in the object and come out again when the file is
 * built, so owners must be set before Read, and Read must come before Write on the same object.
 * Read also decides whether a later Write is refused.
 */
#include "files/SettingsFile.h"

#include <algorithm>

#include "design/PanelDesign.h"
#include "files/PanelFile.h"
#include "files/KeptFile.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"
#include "util/Path.h"

const char* const kSettingsTitle = "ZentrovaのIniファイル";
const char* const kSettingsHeader = "ZentrovaのIniファイル  (Ver3.0)";

namespace {

const char* const kCaptionKey = "[ComWndFocusColor]";
const char* const kCaptionSeparator = ":;|#|;:";
const char* const kFontKey = "[AppDefFontData]";
const char* const kDefaultFontLine = "[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:";
const char* const kStartKey = "CurrentIni";
const char* const kPanelHistoryHeader = "[PNLHISTRY]";

// Further start names in the file are ignored once this many have been taken.
constexpr int kStartListMax = 30;
constexpr int kPanelHistoryMax = 48;
// In bytes, without the extension: 250 plus the 4 of ".ixx" makes 254, within the 255 that
// IsPanelFileName accepts.
constexpr int kPanelHistoryEntryMax = 250;
// How many lines of the panel history ReadStartList tries when the start list gives no panel.
constexpr int kHistoryLookahead = 5;

// The kind picks the branch in both ReadSections and BuildLines, so a new kind needs a case in
// each. Owned is the only kind that SetOwner accepts.
enum class Kind {
    StartFile, ExeFolder, FileFolder, Option, MenuSw, ScreenSw, DialogRect, PanelHistory, Owned
};

// One row of the section table. The row order is the order in which sections are read and written;
// StartFile must stay before PanelHistory, because writing the start list also updates the history
// that is written later.
struct SectionSpec {
    const char* header;
    bool caseSensitive;
    Kind kind;
    int rect;   // DialogRectId for Kind::DialogRect
};

// The sections in the order of the file.
const SectionSpec kSections[] = {
    {"[STARTFILE]", false, Kind::StartFile, 0},
    {"[DLGEXEFOLDER]", false, Kind::ExeFolder, 0},
    {"[DLGFOLDER]", false, Kind::FileFolder, 0},
    {"[OPTION]", false, Kind::Option, 0},
    {"[MENUSW]", false, Kind::MenuSw, 0},
    {"[SCREENSW]", false, Kind::ScreenSw, 0},
    {"[CPnlop]", false, Kind::DialogRect, int(DialogRectId::PanelListDialog)},
    {"[COption]", false, Kind::DialogRect, int(DialogRectId::SettingsSheet)},
    {"[CFindSw]", false, Kind::DialogRect, int(DialogRectId::ButtonSearchDialog)},
    {"[CKeyBox]", false, Kind::DialogRect, int(DialogRectId::KeyBox)},
    {"[CInputHistry]", false, Kind::DialogRect, int(DialogRectId::InputHistoryPopup)},
    {"[CInputHistry1]", false, Kind::DialogRect, int(DialogRectId::InputHistoryPopupOneColumn)},
    {"[CBigText]", false, Kind::DialogRect, int(DialogRectId::LongTextDialog)},
    {"[CFontNameSetDlg]", false, Kind::DialogRect, int(DialogRectId::StandardFontDialog)},
    {"[DEFDESIGN]", false, Kind::Owned, 0},
    {"[COLORLIST]", false, Kind::Owned, 0},
    {kPanelHistoryHeader, true, Kind::PanelHistory, 0},
    {"[PANEL]", false, Kind::Owned, 0},
    {"[OUTSW]", false, Kind::Owned, 0},
    {"[EXTTABLE]", true, Kind::Owned, 0},
    {"[HISRUNFILESELECT]", true, Kind::Owned, 0},
    {"[HISFINDSW]", true, Kind::Owned, 0},
    {"[HISPAGEICON]", true, Kind::Owned, 0},
    {"[HISPANMAKE]", true, Kind::Owned, 0},
    {"[HISDEFSTYLE]", true, Kind::Owned, 0},
    {"[FONTSET]", false, Kind::Owned, 0},
};

// Minimum and maximum size of each dialog rectangle; 0 as a maximum stands
// for the usable screen.
struct RectLimits {
    int minW, minH, maxW, maxH;
};
// Indexed by DialogRectId, so the rows must follow the order of that enum.
const RectLimits kRectLimits[int(DialogRectId::Count)] = {
    {100, 100, 0, 0}, {100, 100, 0, 0}, {150, 150, 0, 0}, {150, 150, 0, 0},
    {150, 150, 0, 0}, {150, 150, 0, 0}, {300, 50, 0, 0},  {100, 100, 800, 800},
};

// Sections whose reader failing ends the start-up, and whose writer failing
// keeps the old file.
bool IsVitalSection(const std::string& header)
{
    // Compared exactly, with the spelling of the table, not with the line found in the file.
    return header == "[PANEL]" || header == "[OUTSW]" || header == "[EXTTABLE]";
}

// The settings file's numbers: spaces and tabs may stand before them; they
// saturate at the int range.
int ParseInt(const std::string& text)
{
    // The leading "::" is needed to reach util's two-argument function, which the function defined
    // here would otherwise hide.
    return ::ParseInt(text, Blanks::SpacesAndTabs);
}

// The value lines of a section run up to the first such line. A stored value that is empty or
// begins with "[" would therefore cut its section short, which is why the writers and the history
// functions keep such entries out.
bool IsSectionEndLine(const std::string& line)
{
    return line.empty() || line[0] == '[';
}

// The fields of a value line (slot 0 unused, as util gives them).
int Split(const std::string& text, const char* separator, LineList& fields)
{
    return SplitFields(text, separator, kAllFields, fields);
}

std::string Line(const SettingsLines& lines, int index)
{
    // Any index outside the lines gives an empty text, so a header on the last line of the file is
    // treated like a section without values.
    return index >= 1 && index < (int)lines.size() ? lines[index] : std::string();
}

// Takes the line below the header as a folder. On false the folder keeps the value it had; this
// covers a header that was not found (0) and one that ends the file.
bool TakeFolder(const SettingsLines& lines, int header, std::string& folder)
{
    int at = header + 1;
    if (header < 1 || at >= (int)lines.size())
        return false;
    const std::string& line = lines[at];
    // A drive letter, ":\": a line that begins with "[" is the next
    // section, and taken as a folder it would be written twice.
    const bool drive = !line.empty() && ((line[0] >= 'A' && line[0] <= 'Z') || (line[0] >= 'a' && line[0] <= 'z'));
    // The shortest text accepted is a drive root such as "C:\", three bytes. Only these first
    // three bytes and the length are checked, not whether the folder exists.
    if (!drive || line.size() < 3 || line[1] != ':' || line[2] != '\\' || line.size() > (std::size_t)kMaxPathBytes)
        return false;
    folder = line;
    return true;
}

// Puts a comma after every value, the last one too: {1, 2} gives "1,2,". The readers' field counts
// rely on this form, so four rectangle values are read back as four fields.
std::string Join(std::initializer_list<long long> values)
{
    std::string out;
    for (long long v : values) {
        out += std::to_string(v);
        out += ',';
    }
    return out;
}

// The position of each value is the field number that ReadOptionLine uses: SwitchPanels is 1,
// StartWithoutPanels 14, keptNumber 18. The 18 values here and the five of kept make the 23 that
// the reader wants for a full line; the zeros hold the places it does not read.
std::string OptionLine1(const SettingsOptions& o)
{
    std::string line = Join({o.SwitchPanels, o.MinimizeAfterRun, o.RunStartup, 0, 0, o.MarkPanelButtons,
                             o.PanelMenuItems, o.SortInputHistory, o.OpenAtMouse, o.keptChoice, 0, 0, 0,
                             o.StartWithoutPanels, 0, o.StartMinimized, o.FolderWithoutTree, o.keptNumber});
    for (int k : o.kept)
        line += std::to_string(k) + ",";
    return line;
}

std::string OptionLine2(const FrameSettings& frame)
{
    // Five fields, of which ReadPanelMenuLine uses the first two; it drops the whole line when the
    // count differs.
    return frame.PanelButtonMark + "," + frame.NewPanelMenuButtons + ",,,s5,";
}

// The first option line: 8 to 23 values, the later ones only when there.
void ReadOptionLine(const std::string& line, SettingsOptions& o)
{
    LineList fields;
    const int n = Split(line, ",", fields);
    // Outside this range the line is not used at all and every option keeps its present value.
    if (n < 8 || n > 23)
        return;
    auto v = [&](int pos) { return ParseInt(fields[pos]); };
    o.SwitchPanels = v(1);
    o.MinimizeAfterRun = v(2);
    o.RunStartup = v(3);
    o.MarkPanelButtons = v(6);
    int items = v(7);
    // Below 10 the count becomes 20; otherwise it is held to 12 to 48. So 9 gives 20, 10 gives 12
    // and 60 gives 48.
    o.PanelMenuItems = (int)Clamp(items < 10 ? 20 : items, 12, 48);
    int sort = v(8);
    o.SortInputHistory = sort > 1 || sort < 0 ? 0 : sort;
    if (n >= 9)
        o.OpenAtMouse = v(9);
    if (n >= 10)
        o.keptChoice = (int)Clamp(v(10), 0, 2);
    // The values from 14 on are taken only from a complete line. With 11 to 22 fields the reader
    // stops after field 10 and the rest keep their present values.
    if (n == 23) {
        o.StartWithoutPanels = v(14);
        o.StartMinimized = v(16);
        o.FolderWithoutTree = v(17);
        int small = v(18);
        // Only 7 to 16 are kept; anything else becomes 9.
        o.keptNumber = small < 7 || small > 16 ? 9 : small;
        for (int k = 0; k < 5; ++k)
            o.kept[k] = v(19 + k);
    }
}

// The second option line: the panel-button mark and the new panel's menu
// buttons, five values.
void ReadPanelMenuLine(const std::string& line, FrameSettings& frame)
{
    LineList fields;
    if (IsSectionEndLine(line) || Split(line, ",", fields) != 5)
        return;
    // A mark of any other length than two bytes is ignored and the present one stays.
    if (fields[1].size() == 2)
        frame.PanelButtonMark = fields[1];
    const std::string& flags = fields[2];
    if (!flags.empty() && flags[0] == '1') {
        // The first position must be "1" or the whole text is ignored; in the others anything but
        // "0" counts as "1". For example "1102" gives "11010000", and text past the eighth
        // position is dropped.
        std::string value = "10000000";
        // A shorter text leaves the positions it does not reach at "0".
        for (std::size_t k = 1; k < 8 && k < flags.size(); ++k)
            if (flags[k] != '0')
                value[k] = '1';
        frame.NewPanelMenuButtons = value;
    }
}

// The outline colours of "[SCREENSW]", eight values. 0 means "not set"; a
// value that clamps to 0 counts as such too, or it would be written as 0
// and come back as the default.
void ReadOutlineColours(const std::string& line, FrameSettings& frame)
{
    LineList fields;
    if (Split(line, ",", fields) != 8)
        return;
    // Only fields 5 and 6 carry colours; BuildLines writes 0 in the other six.
    unsigned long current = ClampColour(ParseInt(fields[5]));
    unsigned long all = ClampColour(ParseInt(fields[6]));
    if (current != 0)
        frame.CurrentOutlineColour = current;
    if (all != 0)
        frame.FreeOutlineColour = all;
}

// The panel history's plain names; the list's slot 0 is made first.
void ReadPanelHistory(const SettingsLines& lines, int header, std::vector<std::string>& history)
{
    // Entries start at slot 1. Names are added behind those already in the list, and a line that
    // would not make a valid panel file name is skipped without marking the file damaged.
    if (history.empty())
        history.emplace_back();
    if (header == 0)
        return;
    for (int i = header + 1; i < (int)lines.size() && !IsSectionEndLine(lines[i]); ++i)
        if (IsPanelFileName(lines[i] + ".ixx"))
            history.push_back(lines[i]);
}

} // namespace

// A table row together with what the last read found for it and, for an Owned section, the
// functions that read and write it.
struct SettingsFile::Section {
    SectionSpec spec;
    std::string header;
    bool hasOwner = false;
    SettingsOwner owner;
    int at = 0;               // header line in the lines read, 0 when not found
    SettingsLines kept;       // the section's lines, kept when it has no owner

    void Read(const SettingsLines& lines, SettingsReadResult& result, bool& damaged);
    bool Write(SettingsLines& out) const;
};

SettingsFile::SettingsFile()
{
    for (const SectionSpec& spec : kSections) {
        auto section = std::make_unique<Section>();
        section->spec = spec;
        section->header = spec.header;
        sections_.push_back(std::move(section));
    }
    // The name is checked before the disk is asked, so a name from the file cannot lead out of the
    // program folder.
    panelFileExists_ = [](const std::string& fileName) {
        return IsPanelFileName(fileName) && FileExists(ProgramFolderSlash + fileName);
    };
}

// Defined here because the section objects can only be destroyed where Section is a complete type.
SettingsFile::~SettingsFile() = default;

// Finds by the exact spelling of the table, unlike HeaderMatches, which may ignore case for lines
// of the file. Answers null for an unknown header.
SettingsFile::Section* SettingsFile::FindSection(const std::string& header)
{
    for (auto& section : sections_)
        if (section->header == header)
            return section.get();
    return nullptr;
}

bool SettingsFile::HeaderMatches(const Section& section, const std::string& line) const
{
    return section.spec.caseSensitive ? line == section.header : EqualsNoCase(line, section.header);
}

// Refuses a header that is not in the table, one this class handles itself, and an owner without
// both functions; Section::Read and Section::Write call them without a further check.
bool SettingsFile::SetOwner(const std::string& header, SettingsOwner owner)
{
    Section* section = FindSection(header);
    if (!section || section->spec.kind != Kind::Owned || !owner.read || !owner.write)
        return false;
    section->owner = std::move(owner);
    section->hasOwner = true;
    return true;
}

void SettingsFile::SetFontLineOwner(FontLineOwner owner)
{
    fontLine_ = std::move(owner);
}

SettingsReadResult SettingsFile::Read(const std::string& path, FrameSettings& frame)
{
    std::string bytes;
    WholeFileStatus status = ReadWholeFile(path, bytes, kDataFileMaxBytes);
    SettingsLines lines;
    SplitTextLines(bytes, lines);
    bool damaged = false;
    // Runs whatever the status was, so that the frame and the owners are set up even when there is
    // no usable file.
    SettingsReadResult result = ReadLines(lines, frame, &damaged);
    // Each read decides anew; a refusal from an earlier read does not last.
    writeRefused_ = false;
    std::string name = FileNamePart(path);
    // A missing file is a normal start: no message, and Write may create it.
    if (status == WholeFileStatus::Missing) {
        result.missing = true;
        return result;
    }
    if (status != WholeFileStatus::Read) {
        result.unreadable = true;
        writeRefused_ = true;
        result.notice = "設定ファイル　" + name + "　を読み込めません。\n\n"
                        "標準の設定で起動します。このファイルは書き換えません。";
    } else if (damaged && !bytes.empty()) {
        // The copy is made from the bytes just read, before any write can replace the file. If it
        // cannot be made, the file itself is the only full record of what was not understood, so
        // writing is refused.
        result.backupPath = KeepBackupCopy(path, bytes);
        if (result.backupPath.empty()) {
            writeRefused_ = true;
            result.notice = "設定ファイル　" + name + "　の一部を読み込めませんでした。\n\n"
                            "元のファイルの写しを作れないため、終了時に設定を保存しません。";
        } else {
            result.notice = "設定ファイル　" + name + "　の一部を読み込めませんでした。\n\n"
                            "元のファイルは　" + FileNamePart(result.backupPath) +
                            "　として残してあります。";
        }
    }
    if (!result.notice.empty()) {
        if (tell_)
            tell_(result.notice);
        else
            InformUser(result.notice);
    }
    return result;
}

bool SettingsFile::Write(const std::string& path, FrameSettings& frame, const SettingsWriteInput& input)
{
    if (writeRefused_)
        return false;
    SettingsLines lines;
    // Everything is built in memory first; when a vital owner refuses, the file on disk has not
    // been touched.
    if (!BuildLines(frame, input, lines))
        return false;
    LineList list;
    ResetLines(list, (int)lines.size());
    // Slot 0 is only a placeholder that makes the indexes equal the line numbers, so it is not
    // written.
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.Add(lines[i]);
    return WriteTextFile(path, list) > 0;
}

SettingsReadResult SettingsFile::ReadLines(const SettingsLines& lines, FrameSettings& frame, bool* damagedOut)
{
    SettingsReadResult result;
    bool damaged = false;
    const int count = (int)lines.size() - 1;
    // What the object holds from an earlier read is dropped first, or old blocks and section lines
    // would be written into the new file.
    keptFontLine_.clear();
    unknownBlocks_.clear();
    for (auto& section : sections_) {
        section->at = 0;
        section->kept.clear();
    }

    // Lines 3 and 5 go to their readers whenever there are six lines, even in
    // a file that is not taken; each reader checks its own prefix.
    if (count >= 6) {
        if (fontLine_.read)
            fontLine_.read(lines[3]);
        else if (StartsWithNoCase(lines[3], kFontKey))
            keptFontLine_ = lines[3];
        LineList parts;
        if (lines[5].compare(0, std::string(kCaptionKey).size(), kCaptionKey) == 0 &&
            Split(lines[5], kCaptionSeparator, parts) == 3 && parts[1] == kCaptionKey) {
            CaptionColor = ClampColour(ParseInt(parts[2]));
            CaptionTextColor = ClampColour(ParseInt(parts[3]));
        }
    }
    // Six lines are what BuildLines puts before the first section: title, font and caption lines,
    // each followed by an empty one.
    bool valid = count >= 6 && lines[1].compare(0, std::string(kSettingsTitle).size(), kSettingsTitle) == 0;
    if (!valid) {
        // Not a settings file of this program: a first start. The frame's
        // own part of a fresh file is read in its place, so that every owner
        // still reads (and finds its section missing). Anything the file
        // held is kept as a copy by Read.
        for (int i = 1; i <= count && !damaged; ++i)
            damaged = !lines[i].empty();
        // Slot 0, the title in slot 1 and five empty lines in 2 to 6 put the first header in slot
        // 7, as in a written file. The section values come from the frame itself, so its present
        // settings pass through the same readers and limits as stored ones.
        SettingsLines fresh(1);
        fresh.push_back(kSettingsHeader);
        fresh.insert(fresh.end(), 5, std::string());
        fresh.insert(fresh.end(), {"[STARTFILE]", std::string(kStartKey) + "=" + kDefaultPanelFile, "",
                                   "[DLGEXEFOLDER]", frame.ExeDialogFolder, "", "[DLGFOLDER]",
                                   frame.FileDialogFolder, "", "[OPTION]", OptionLine1(frame.options),
                                   OptionLine2(frame), ""});
        WriteRectSection(fresh, "[MENUSW]", frame.FrameRect);
        ReadSections(fresh, frame, true, result, damaged);
        if (damagedOut)
            *damagedOut = damaged;
        return result;
    }
    ReadSections(lines, frame, false, result, damaged);
    if (damagedOut)
        *damagedOut = damaged;
    return result;
}

void SettingsFile::ReadSections(const SettingsLines& lines, FrameSettings& frame, bool firstStart,
                                SettingsReadResult& result, bool& damaged)
{
    result.firstStart = firstStart;
    // Must come first: it sets the header positions that ReadStartList and all branches below
    // depend on.
    FindHeaders(lines, damaged);
    result.ok = true;
    ReadStartList(lines, firstStart, result, damaged);
    for (auto& sectionPtr : sections_) {
        Section& s = *sectionPtr;
        switch (s.spec.kind) {
        case Kind::StartFile:
            break;
        case Kind::ExeFolder:
            TakeFolder(lines, s.at, frame.ExeDialogFolder);
            break;
        case Kind::FileFolder:
            TakeFolder(lines, s.at, frame.FileDialogFolder);
            break;
        case Kind::Option:
            // The second option line is looked at only when the first one is there.
            if (s.at > 0 && !IsSectionEndLine(Line(lines, s.at + 1))) {
                ReadOptionLine(lines[s.at + 1], frame.options);
                ReadPanelMenuLine(Line(lines, s.at + 2), frame);
            }
            break;
        case Kind::MenuSw:
            // A minimum of 0 lets through the "0,0,0,0," that BuildLines stores for a minimised
            // frame.
            ReadRectSection(lines, s.header, 0, 0, 0, 0, ScreenArea.width, ScreenArea.height, frame.FrameRect);
            break;
        case Kind::ScreenSw:
            if (s.at > 0)
                ReadOutlineColours(Line(lines, s.at + 1), frame);
            break;
        case Kind::DialogRect: {
            const RectLimits& r = kRectLimits[s.spec.rect];
            int W = ScreenArea.width, H = ScreenArea.height;
            ReadRectSection(lines, s.header, r.minW, r.minH, r.maxW ? r.maxW : W, r.maxH ? r.maxH : H, W,
                            H, frame.dialogRects[s.spec.rect]);
            break;
        }
        case Kind::PanelHistory:
            ReadPanelHistory(lines, s.at, frame.PanelHistory);
            break;
        case Kind::Owned:
            // Called also when the section was not found, so that an owner gets its read in every
            // case.
            s.Read(lines, result, damaged);
            break;
        }
    }
}

// One pass finds every header: the first whole-line match of each wins;
// every other line that begins with "[" starts a section this version does
// not know (kept and written back at the end), or is a second copy of a
// known one (its lines are not taken: the file is kept as a copy). A line
// that belongs to no section marks the file damaged.
void SettingsFile::FindHeaders(const SettingsLines& lines, bool& damaged)
{
    const int count = (int)lines.size() - 1;
    // Marks each line that some reader or kept block accounts for. Slots up to 5 must exist: a
    // file that is taken has at least six lines, and the lines made for a first start are more.
    std::vector<char> covered(lines.size(), 0);
    covered[1] = 1;
    covered[3] = covered[5] = 1;
    for (int i = 2; i <= count; ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] != '[')
            continue;
        Section* match = nullptr;
        bool known = false;
        for (auto& section : sections_) {
            if (HeaderMatches(*section, line)) {
                known = true;
                if (section->at == 0) {
                    match = section.get();
                    break;
                }
            }
        }
        // Leaving the lines uncovered here is what marks the file damaged in the loop at the end.
        if (known && !match)
            continue;
        // Lines 3 and 5 hold the font and caption lines, which begin with
        // "[" without being headers; only a real header there counts (the
        // owners look for theirs from line 1 on).
        if (!known && (i == 3 || i == 5))
            continue;
        int end = i + 1;
        while (end <= count && !IsSectionEndLine(lines[end]))
            ++end;
        if (match) {
            match->at = i;
        } else {
            // The block includes its own header line, so BuildLines needs only to add the empty
            // line after it.
            SettingsLines block(lines.begin() + i, lines.begin() + end);
            unknownBlocks_.push_back(std::move(block));
        }
        for (int j = i; j < end; ++j)
            covered[j] = 1;
    }
    // Text that follows an empty line without a new header is caught here; empty lines never count
    // as damage.
    for (int i = 1; i <= count && !damaged; ++i)
        damaged = !covered[i] && !lines[i].empty();
}

// The panels to open: the start list's existing plain panel names; without
// any, the first existing panel of the history's first lines, or else the
// default panel.
void SettingsFile::ReadStartList(const SettingsLines& lines, bool firstStart, SettingsReadResult& result,
                                 bool& damaged)
{
    const int count = (int)lines.size() - 1;
    Section* start = FindSection("[STARTFILE]");
    // The section is in the table, so the search cannot answer null as long as this header is
    // spelled the same there.
    if (start->at == 0) {
        // A file without its start list: the panels come from the history or
        // the default panel, and the file is kept as a copy.
        damaged = true;
    } else {
        for (int i = start->at + 1; i <= count && !lines[i].empty(); ++i) {
            const std::string& line = lines[i];
            if (line.compare(0, std::string(kStartKey).size(), kStartKey) != 0)
                continue;
            std::size_t eq = FindChar(line, '=');
            if (eq == kNoPos)
                continue;
            // "CurrentIni=Work.ixx" gives "Work.ixx". On a first start the file need not exist,
            // since the only name is the default panel's, which may still have to be created.
            std::string name = line.substr(eq + 1);
            if ((int)result.startList.size() < kStartListMax && IsPanelFileName(name) &&
                (firstStart || panelFileExists_(name)))
                result.startList.push_back(name);
        }
    }
    if (!result.startList.empty())
        return;
    Section* history = FindSection(kPanelHistoryHeader);
    for (int i = history->at + 1; history->at > 0 && i <= count && i <= history->at + kHistoryLookahead &&
                                   !lines[i].empty();
         ++i) {
        std::string name = lines[i] + ".ixx";
        if (IsPanelFileName(name) && panelFileExists_(name)) {
            result.startList.push_back(name);
            return;
        }
    }
    // Added without asking whether the file exists, so the start list holds at least one name
    // after every read.
    result.startList.push_back(kDefaultPanelFile);
}

// An owner's section goes to its owner; one that no owner reads is kept as
// it is. Fewer lines held than the file had mark the file damaged.
void SettingsFile::Section::Read(const SettingsLines& lines, SettingsReadResult& result, bool& damaged)
{
    const int count = (int)lines.size() - 1;
    int inFile = 0;
    if (at > 0)
        for (int i = at + 1; i <= count && !IsSectionEndLine(lines[i]); ++i)
            ++inFile;
    if (!hasOwner) {
        if (at > 0)
            kept.assign(lines.begin() + at + 1, lines.begin() + at + 1 + inFile);
        return;
    }
    // Only a vital owner's failure reaches the caller; for the others a false answer is ignored.
    if (!owner.read(lines) && IsVitalSection(header))
        result.ok = false;
    // -1 means that the owner gives no way to count, and then no loss is reported.
    int held = -1;
    // Such an owner is asked to write at once, and the lines it gives are counted without header
    // and closing empty line. If it writes a header, two lines and an empty line, first ends at 2
    // and last at 3, so 2 are held; three lines in the file would then mean damage.
    if (owner.writeOnlyAppends) {
        SettingsLines written(1);
        owner.write(written);
        // header ... lines ... empty line
        int first = 1;
        int last = (int)written.size() - 1;
        if (last >= first && EqualsNoCase(written[first], header))
            ++first;
        if (last >= first && written[last].empty())
            --last;
        held = std::max(0, last - first + 1);
    } else if (owner.heldLines) {
        held = owner.heldLines();
    }
    if (held >= 0 && held < inFile)
        damaged = true;
}

// Besides filling out, this puts the open panels into frame.PanelHistory. On false out holds only
// the part built so far and must not be used.
bool SettingsFile::BuildLines(FrameSettings& frame, const SettingsWriteInput& input, SettingsLines& out)
{
    out.assign(1, std::string());
    out.reserve(2000);
    auto add = [&](std::string line) { out.push_back(std::move(line)); };

    add(kSettingsHeader);
    add("");
    if (fontLine_.line)
        add(fontLine_.line());
    else
        add(keptFontLine_.empty() ? std::string(kDefaultFontLine) : keptFontLine_);
    add("");
    add(std::string(kCaptionKey) + kCaptionSeparator + std::to_string(CaptionColor) + kCaptionSeparator +
        std::to_string(CaptionTextColor) + kCaptionSeparator);
    add("");

    for (auto& sectionPtr : sections_) {
        Section& s = *sectionPtr;
        switch (s.spec.kind) {
        case Kind::StartFile:
            add(s.header);
            for (const std::string& name : input.startList)
                if (IsPanelFileName(name))
                    add(std::string(kStartKey) + "=" + name);
            // Each name goes to the front, so the last open panel ends up first in the history.
            // While the frame is minimised the history stays as it is.
            if (!input.frameMinimised)
                for (const std::string& name : input.openPanels)
                    AddToPanelHistory(frame.PanelHistory, PanelNameOf(name));
            add("");
            break;
        case Kind::ExeFolder:
            add(s.header);
            add(frame.ExeDialogFolder);
            add("");
            break;
        case Kind::FileFolder:
            add(s.header);
            add(frame.FileDialogFolder);
            add("");
            break;
        case Kind::Option: {
            add(s.header);
            add(OptionLine1(frame.options));
            add(OptionLine2(frame));
            add("");
            break;
        }
        case Kind::MenuSw:
            WriteRectSection(out, s.header, input.frameMinimised ? ScreenRect{0, 0, 0, 0} : input.frameWindowRect);
            break;
        case Kind::ScreenSw:
            add(s.header);
            add(Join({0, 0, 0, 0, (long long)frame.CurrentOutlineColour, (long long)frame.FreeOutlineColour,
                      0, 0}));
            add("");
            break;
        case Kind::DialogRect:
            WriteRectSection(out, s.header, frame.dialogRects[s.spec.rect]);
            break;
        case Kind::PanelHistory:
            add(s.header);
            // Slot 0 is skipped, and so is an entry that would end the section when read back.
            for (std::size_t i = 1; i < frame.PanelHistory.size(); ++i)
                if (!IsSectionEndLine(frame.PanelHistory[i]))
                    add(frame.PanelHistory[i]);
            add("");
            break;
        case Kind::Owned:
            if (!s.Write(out))
                return false;
            break;
        }
    }
    // Unknown blocks come after all known sections, in the order in which they were found,
    // wherever they stood in the file.
    for (const SettingsLines& block : unknownBlocks_) {
        for (const std::string& line : block)
            add(line);
        add("");
    }
    return true;
}

// The owner writes its section; a section no owner reads is written as it
// was kept.
// False when a vital owner refused.
bool SettingsFile::Section::Write(SettingsLines& out) const
{
    if (!hasOwner) {
        out.push_back(header);
        out.insert(out.end(), kept.begin(), kept.end());
        out.emplace_back();
        return true;
    }
    return owner.write(out) || !IsVitalSection(header);
}

// Adds an entry or moves an existing one, since a match is removed before the new text goes in.
// False means that the entry was refused; the list then has at most gained its slot 0. The length
// is counted in bytes.
bool AddToHistory(std::vector<std::string>& list, const std::string& entry, int maxEntries, int maxLength,
                  bool ignoreCase, bool atFront)
{
    if (list.empty())
        list.emplace_back();
    // An empty entry or one that begins with "[" would be taken for the end of its section at the
    // next read.
    if (entry.empty() || entry[0] == '[' || (int)entry.size() > maxLength)
        return false;
    RemoveFromHistory(list, entry, ignoreCase);
    while ((int)list.size() - 1 > maxEntries)
        list.pop_back();
    if (atFront)
        list.insert(list.begin() + 1, entry);
    else
        list.push_back(entry);
    return true;
}

// Removes the first match only, and never slot 0, which is not an entry.
bool RemoveFromHistory(std::vector<std::string>& list, const std::string& entry, bool ignoreCase)
{
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (ignoreCase ? EqualsNoCase(list[i], entry) : list[i] == entry) {
            list.erase(list.begin() + i);
            return true;
        }
    }
    return false;
}

// The name comes without ".ixx", as the readers add it. Names that differ only in case count as
// one, and the newest takes slot 1, where ReadStartList looks first.
bool AddToPanelHistory(std::vector<std::string>& history, const std::string& name)
{
    return AddToHistory(history, name, kPanelHistoryMax, kPanelHistoryEntryMax, true, true);
}

bool RemoveFromPanelHistory(std::vector<std::string>& history, const std::string& name)
{
    return RemoveFromHistory(history, name, true);
}

// Finds the header itself, case ignored, so it works without FindHeaders. On false the rectangle
// keeps its value: no header, no line after it, not four fields, or a size outside the limits.
bool ReadRectSection(const SettingsLines& lines, const std::string& header, int minW, int minH, int maxW,
                     int maxH, int screenW, int screenH, ScreenRect& rect)
{
    int at = 0;
    for (int i = 1; i < (int)lines.size() && !at; ++i)
        if (EqualsNoCase(lines[i], header))
            at = i;
    if (!at || at + 1 >= (int)lines.size())
        return false;
    LineList fields;
    if (SplitFields(lines[at + 1], ",", kAllFields, fields) != 4)
        return false;
    // Stored values can reach the ends of the int range, so the differences are worked out in long
    // long, where they cannot overflow.
    long long left = ParseInt(fields[1]), top = ParseInt(fields[2]);
    long long right = ParseInt(fields[3]), bottom = ParseInt(fields[4]);
    long long w = right - left, h = bottom - top;
    if (w < minW || w > maxW || h < minH || h > maxH)
        return false;
    // Left and top are moved so that at least the minimum size fits on the screen; right and
    // bottom keep their place where the size limits allow. With a minimum of 100, left -50 and
    // right 250 become 0 and 250, so the width goes from 300 to 250.
    left = Clamp(left, 0, (long long)screenW - minW);
    top = Clamp(top, 0, (long long)screenH - minH);
    right = Clamp(right, left + minW, left + maxW);
    bottom = Clamp(bottom, top + minH, top + maxH);
    rect = ScreenRect{(int)left, (int)top, (int)right, (int)bottom};
    return true;
}

// Always adds three lines, the last one empty, which ends the section for the readers.
void WriteRectSection(SettingsLines& lines, const std::string& header, const ScreenRect& rect)
{
    lines.push_back(header);
    lines.push_back(Join({rect.left, rect.top, rect.right, rect.bottom}));
    lines.push_back(std::string());
}

// Answers an empty text, not null, for an id without a section in the table.
const char* DialogRectHeader(DialogRectId id)
{
    for (const SectionSpec& spec : kSections)
        if (spec.kind == Kind::DialogRect && spec.rect == int(id))
            return spec.header;
    return "";
}
