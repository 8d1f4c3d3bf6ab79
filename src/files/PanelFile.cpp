/*
 * Turns a panel file into a title, design, buttons and a few key values, and writes them back.
 * Read loads the bytes, cuts them into lines whose slot 0 is unused, and hands views of them to
 * ParseViews. If no button comes out, the content of a new panel is built as lines and parsed the
 * same way. Lines that would be lost at the next write mark the file damaged, and Read then keeps
 * a copy first. The writable_ flag carries the outcome to Write, which refuses while it is false.
 */
#include "files/PanelFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "files/KeptFile.h"
#include "files/SettingsFile.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"
#include "util/Path.h"

namespace {

const char* const kItemKey = "[ITEM]";
const char* const kWindowKey = "[WINDOW]";
const char* const kCurrentKey = "[CURBUTTON]";
const char* const kBoldKey = "[FONTBOLD]";
const char* const kFontStepKey = "[FONTUPDOWN_1_5]";

constexpr int kKeyScanEnd = 20;          // keys are looked for in lines 1 ... 19
constexpr int kMenuFunctionCount = 8;

bool IsSectionEndLine(std::string_view line)
{
    // The empty test must come first, since line[0] needs at least one character.
    return line.empty() || line[0] == '[';
}

bool EqualsNoCase(std::string_view line, const std::string& key)
{
    // Comparing the lengths first avoids a string copy for the many lines that cannot match.
    return line.size() == key.size() && ::EqualsNoCase(std::string(line), key);
}

int FindWholeLine(const std::vector<std::string_view>& lines, const char* key)
{
    const std::string wanted = key;
    for (int i = 1; i < (int)lines.size(); ++i)
        if (EqualsNoCase(lines[i], wanted))
            return i;
    // 0 can mean "not found" because slot 0 never holds a line of the file. With duplicates the
    // first match wins.
    return 0;
}

std::vector<std::string_view> Views(const std::vector<std::string>& lines)
{
    // The views borrow the strings' memory, so lines must outlive them and stay unchanged.
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

void Tell(const PanelFileEnv& env, const std::string& text)
{
    if (env.tell)
        env.tell(text);
    else
        InformUser(text);
}

int ScreenWidth(const PanelFileEnv& env)
{
    // Zero or a negative value in env means the real screen; the same holds for the height.
    return env.screenWidth > 0 ? env.screenWidth : ScreenArea.width;
}

int ScreenHeight(const PanelFileEnv& env)
{
    return env.screenHeight > 0 ? env.screenHeight : ScreenArea.height;
}

std::string Folder(const PanelFileEnv& env)
{
    // The file name is appended directly, so env.folder must end with a separator.
    return env.folder.empty() ? ProgramFolderSlash : env.folder;
}

// The design of a freshly made panel body: its own starting values, then
// the user's standard design with one column and one row.
PanelDesign NewPanelDesign(const PanelFileEnv& env)
{
    PanelDesign design;
    std::string standard = env.standardDesign ? env.standardDesign()
                                              : AppDesignList().ValueOf(kUserStandardDesignName);
    // One column and one row are forced only when the standard design can be parsed.
    if (ParseDesign(standard, ScreenWidth(env), ScreenHeight(env), design)) {
        design.columns = 1;
        design.rows = 1;
    }
    return design;
}

// The buttons of the "[ITEM]" section. A line that is no button, one that
// is taken only in part (fields past the thirtieth, text behind the last
// comma), and any line behind the section's end would not come back: each
// marks the file damaged.
void ReadItems(const std::vector<std::string_view>& from, ButtonList& buttons, bool& damaged)
{
    // A file without the section yields no buttons and is not marked damaged here; ParseViews
    // looks at its other lines.
    int item = FindWholeLine(from, kItemKey);
    if (!item)
        return;
    int i = item + 1;
    for (; i < (int)from.size() && !IsSectionEndLine(from[i]); ++i) {
        auto record = std::make_unique<ButtonRecord>();
        // The list owns the record only once AddNew has accepted it. Until release, the unique_ptr
        // deletes a record that was turned down.
        if (record->ReadLineView(from[i], false) && buttons.AddNew(record.get())) {
            record.release();
            damaged = damaged || !buttonlines::TakenWhole(from[i]);
        } else {
            damaged = true;
        }
    }
    // BuildLines writes this section last, so one non-empty line after it is enough to mark the
    // file damaged. Empty lines do not count.
    for (; i < (int)from.size() && !damaged; ++i)
        damaged = !from[i].empty();
}

// More than a header, a title and an empty item list: binary garbage, a
// text of another program, a design without buttons.
bool HoldsMoreThanAnEmptyPanel(const std::vector<std::string_view>& lines)
{
    for (int i = 1; i < (int)lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (!line.empty() && line != kSettingsHeader && !EqualsNoCase(line, kItemKey) &&
            !(i <= 3 && line.compare(0, std::string_view(kPanelTitleKey).size(), kPanelTitleKey) == 0))
            return true;
    }
    return false;
}

// The lines of a new panel: the chosen menu buttons (the default panel also
// gets its standard buttons), taken in through their lines like a file's,
// so that the content a new panel starts with is already what its file
// reads back as.
std::vector<std::string> DefaultContent(const PanelFileEnv& env, bool defaultPanel)
{
    PanelDesign design = NewPanelDesign(env);
    // Slot 0 is the unused one, so the design lands in slot 4 and the item header in slot 6.
    std::vector<std::string> lines = {std::string(), kSettingsHeader, std::string(), kWindowKey,
                                      FormatDesign(design, ScreenWidth(env), ScreenHeight(env)), std::string(),
                                      kItemKey};
    ButtonList made(20);
    const std::string& flags = env.NewPanelMenuButtons;
    // Character i - 1 of the flags switches menu function i: "101" adds functions 1 and 3. A
    // shorter string leaves the remaining functions out.
    for (int i = 1; i <= kMenuFunctionCount && i <= (int)flags.size(); ++i) {
        if (flags[i - 1] != '1')
            continue;
        std::string name = MenuEntryTable::MenuFunctionName(i);
        ButtonRecord* button = ButtonRecord::CreateButton(false, false, kMenuButton, name.c_str(), name.c_str(),
                                                  nullptr, nullptr, 0, kShowNormal);
        // The list takes the button over only when Add succeeds; otherwise it is still ours to
        // delete.
        if (button && !made.Add(button))
            delete button;
    }
    if (defaultPanel && env.addDefaultPanelButtons)
        env.addDefaultPanelButtons(made);
    made.SaveSection(kItemKey, lines);
    // SaveSection appends its own header at slot 7, the buttons, then an empty line. With two
    // buttons the 11 slots shrink to 9, and the buttons end up in slots 7 and 8 right behind the
    // first header.
    lines.pop_back();   // SaveSection's closing empty line
    lines.erase(lines.begin() + 7);   // and its second header
    return lines;
}

// The current button, bold and the font step, looked for in the first lines.
void ReadKeys(const std::vector<std::string_view>& lines, int buttonCount, PanelFileData& data)
{
    // Only the current button gets a default here. Bold and the font step keep the caller's values
    // when their keys are absent.
    data.currentButton = 1;
    int found = 0;
    const int count = (int)lines.size() - 1;
    // The value is read from line i + 1, so the scan stops before the end: with 10 slots, count is
    // 9 and the last key line tried is 7. It also stops once three keys have been found.
    for (int i = 1; i < kKeyScanEnd && i <= count - 2 && found < 3; ++i) {
        const std::string_view line = lines[i];
        const std::string value(lines[i + 1]);
        if (line == kCurrentKey) {
            // A stored number beyond the list is pulled in: 12 with 5 buttons becomes 5, and 0
            // becomes 1.
            data.currentButton = ClampInt(ParseInt(value, Blanks::WhiteSpace), 1, buttonCount);
            ++found;
        } else if (line == kBoldKey) {
            data.bold = ParseInt(value, Blanks::WhiteSpace) == 1;
            ++found;
        } else if (line == kFontStepKey) {
            data.fontStep = ClampInt(ParseInt(value, Blanks::WhiteSpace), kFontStepMin, kFontStepMax);
            ++found;
        }
    }
    data.previousButton = data.currentButton;
}

} // namespace

PanelFile::PanelFile(const std::string& fileName) : fileName_(fileName) {}

void PanelFile::SetFileName(const std::string& fileName)
{
    // Only the name changes; no file is renamed and writable_ stays as it is. The next Read or
    // Write uses the new name.
    fileName_ = fileName;
}

std::string PanelFile::TitleFromLines(const std::vector<std::string>& lines)
{
    return TitleFromViews(Views(lines));
}

std::string PanelFile::TitleFromViews(const std::vector<std::string_view>& lines)
{
    const std::string_view key = kPanelTitleKey;
    for (int i = 1; i <= 3 && i < (int)lines.size(); ++i)
        if (lines[i].compare(0, key.size(), key) == 0)
            return std::string(lines[i].substr(key.size()));
    return std::string();
}

bool PanelFile::ParseLines(const std::vector<std::string>& fileLines, PanelFileData& data, ButtonList& buttons,
                           const PanelFileEnv& env, PanelReadStatus* status, bool* damagedOut)
{
    // The temporary views last until ParseViews returns, and fileLines outlives them.
    return ParseViews(Views(fileLines), data, buttons, env, status, damagedOut);
}

bool PanelFile::ParseViews(const std::vector<std::string_view>& fileLines, PanelFileData& data,
                           ButtonList& buttons, const PanelFileEnv& env, PanelReadStatus* status,
                           bool* damagedOut)
{
    buttons.Clear();
    bool damaged = false;
    PanelReadStatus result = PanelReadStatus::Read;
    // Every return goes through here, so the optional outputs are filled on refusal too, including
    // damaged.
    auto finish = [&](PanelReadStatus s) {
        if (status)
            *status = s;
        if (damagedOut)
            *damagedOut = damaged;
        return s == PanelReadStatus::Read || s == PanelReadStatus::Created;
    };

    std::string title = TitleFromViews(fileLines);
    // An empty title in the file falls back to the name known for the file.
    if (title.empty())
        title = env.titleOfFile ? env.titleOfFile(fileName_) : AppMenuEntryTable().NameOfFile(fileName_);
    // The title must match the file name apart from case: "Main" is taken for "main.ixx". Any
    // other title leaves data.title as the caller set it.
    if (!title.empty() && EqualsNoCase(title + ".ixx", fileName_))
        data.title = title;

    ReadItems(fileLines, buttons, damaged);

    const std::vector<std::string_view>* lines = &fileLines;
    // Both are declared out here because lines may point at the views, and the views at the
    // strings, until the end of the function.
    std::vector<std::string> defaults;
    std::vector<std::string_view> defaultViews;
    if (buttons.ButtonCount() == 0) {
        // The default content replaces every line read: a file that held
        // more would be gone at the next write, so it is kept as a copy.
        damaged = damaged || HoldsMoreThanAnEmptyPanel(fileLines);
        defaults = DefaultContent(env, fileName_ == env.DefaultPanelFile);
        buttons.Clear();
        defaultViews = Views(defaults);
        // A separate flag, so that trouble in the default content is not blamed on the user's
        // file.
        bool defaultsDamaged = false;
        ReadItems(defaultViews, buttons, defaultsDamaged);
        // From here the design and the keys come from the default content as well, not from the
        // file.
        lines = &defaultViews;
        result = PanelReadStatus::Created;
    }
    // This holds for the default content too: without a top menu button nothing is opened.
    if (!buttons.HasTopMenuButton()) {
        buttons.Clear();
        return finish(PanelReadStatus::Refused);
    }

    // The design: a file without the section takes the design of a new
    // panel; a line that is not a design refuses the file.
    int window = FindWholeLine(*lines, kWindowKey);
    if (window) {
        // A header on the very last line has no design line behind it, so an empty text goes to
        // ParseDesign.
        const std::string text = window + 1 < (int)lines->size() ? std::string((*lines)[window + 1]) : std::string();
        if (!ParseDesign(text, ScreenWidth(env), ScreenHeight(env), data.design)) {
            buttons.Clear();
            return finish(PanelReadStatus::Refused);
        }
    } else {
        data.design = NewPanelDesign(env);
    }

    // Done last, because the current button is limited by the final number of buttons.
    ReadKeys(*lines, buttons.ButtonCount(), data);
    return finish(result);
}

void PanelFile::BuildLines(const PanelFileData& data, const ButtonList& buttons, const PanelFileEnv& env,
                           std::vector<std::string>& out) const
{
    out.assign(1, std::string());
    // The fixed lines take 18 slots and the closing empty line one more, so 20 is enough beside
    // the buttons.
    out.reserve(20 + buttons.Size());
    out.push_back(kSettingsHeader);
    out.push_back(std::string());
    out.push_back(kPanelTitleKey + data.title);
    out.push_back(std::string());
    out.push_back(kCurrentKey);
    out.push_back(std::to_string(data.currentButton));
    out.push_back(std::string());
    out.push_back(kBoldKey);
    out.push_back(data.bold ? "1" : "0");
    out.push_back(std::string());
    out.push_back(kFontStepKey);
    out.push_back(std::to_string(data.fontStep));
    out.push_back(std::string());
    out.push_back(kWindowKey);
    out.push_back(FormatDesign(data.design, ScreenWidth(env), ScreenHeight(env)));
    out.push_back(std::string());
    out.push_back(kItemKey);
    // Slots start at 1, and empty ones are skipped without leaving a blank line, which would end
    // the section when read back.
    for (int i = 1; i < buttons.Size(); ++i) {
        ButtonRecord* record = buttons.ButtonAt(i);
        if (!record)
            continue;
        out.push_back(record->LineText());
    }
    out.push_back(std::string());
}

bool PanelFile::Read(PanelFileData& data, ButtonList& buttons, const PanelFileEnv& env, PanelReadStatus* status)
{
    // Cleared first, so that each failing return below leaves Write refusing and the file on disk
    // as it is.
    writable_ = false;
    if (!IsPanelFileName(fileName_)) {
        buttons.Clear();
        if (status)
            *status = PanelReadStatus::Refused;
        Tell(env, "パネルファイル名　" + fileName_ + "　は使えません。");
        return false;
    }
    const std::string path = Folder(env) + fileName_;
    std::string bytes;
    WholeFileStatus got = ReadWholeFile(path, bytes, kDataFileMaxBytes);
    // A missing file is no failure: it gives no bytes and no lines, so ParseViews goes on to the
    // content of a new panel.
    if (got == WholeFileStatus::Unreadable || got == WholeFileStatus::TooLarge) {
        buttons.Clear();
        if (status)
            *status = PanelReadStatus::Unreadable;
        Tell(env, "パネルファイル　" + fileName_ + "　を読み込めません。\n\n"
                  "このパネルは開けません。ファイルはそのまま残します。");
        return false;
    }
    std::vector<std::string_view> lines;
    bool cutShort = false;
    // The lines are views into bytes, so bytes must not change until parsing is done.
    // KeepBackupCopy needs the same original bytes later.
    SplitTextLines(bytes, lines, &cutShort);
    bool damaged = false;
    PanelReadStatus result;
    bool ok = ParseViews(lines, data, buttons, env, &result, &damaged);
    if (status)
        *status = result;
    if (!ok)
        return false;
    writable_ = true;
    // Text that breaks off inside its last line is kept as a copy even if each line could be
    // parsed, since its end may be missing.
    if ((damaged || cutShort) && !bytes.empty()) {
        std::string backup = KeepBackupCopy(path, bytes);
        if (backup.empty()) {
            // Without a copy the panel still opens and Read returns true, but Write will not
            // replace the only original.
            writable_ = false;
            Tell(env, "パネルファイル　" + fileName_ + "　には読み込めない行がありました。\n\n"
                      "元のファイルの写しを作れないため、このパネルファイルは書き換えません。");
        } else {
            Tell(env, "パネルファイル　" + fileName_ + "　には読み込めない行がありました。\n\n"
                      "元のファイルは　" + FileNamePart(backup) + "　として残してあります。");
        }
    }
    return true;
}

bool PanelFile::Write(const PanelFileData& data, const ButtonList& buttons, const PanelFileEnv& env,
                      PanelWriteStatus* status)
{
    if (!writable_ || !IsPanelFileName(fileName_)) {
        if (status)
            *status = PanelWriteStatus::NotWritten;
        // False means that no write was tried. After a failed try the answer is true, and only
        // status tells Failed from Written.
        return false;
    }
    std::vector<std::string> lines;
    BuildLines(data, buttons, env, lines);
    LineList list;
    ResetLines(list, (int)lines.size());
    // Slot 0 is not part of the file. The strings are moved out, so lines must not be used after
    // this loop.
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.Add(std::move(lines[i]));
    // A failed write leaves writable_ alone, so a later call tries again.
    bool written = WriteTextFile(Folder(env) + fileName_, list) > 0;
    if (status)
        *status = written ? PanelWriteStatus::Written : PanelWriteStatus::Failed;
    return true;
}
