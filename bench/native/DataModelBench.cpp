// How much the data model costs over plain file I/O. A program folder with
// 50 panels of 179 buttons each and a settings file with full history,
// design and colour lists, free buttons and associations is generated; then
// reading all of it into the model and writing all of it back are timed,
// each against reading and writing the same bytes plainly.
//
// DataModelBench [folder]: the folder (a scratch folder by default) stands
// for drive C:, the program folder. Prints the times and their ratios.
// With ZV_BENCH_PROFILE=read (or write) it only reads the folder into the
// model (and writes it back) 40 times, for running under a profiler.
#include "util/Globals.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonStandIns.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "files/PanelFile.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "files/KeptFile.h"
#include "files/SettingsFile.h"
#include "util/FileIo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Panels are numbered from 1 to kPanels in names and loops, while Model::panels counts from 0, so
// panel p is panels[p - 1].
constexpr int kPanels = 50;
// The runs that enter the medians. The measuring loop makes one more, 8 in all, and drops the
// first. An odd count gives Median a true middle value.
constexpr int kRepetitions = 7;
const char* const kSettings = "C:\\Zentrova.INI";

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Two digits keep the names equally long: 1 gives the number 01, 50 gives 50. Generation, reading
// and AllFiles all derive the file names from here, so they agree as long as this does.
std::string PanelName(int p)
{
    char name[32];
    std::snprintf(name, sizeof name, "%02d", p);
    return std::string("表計算パネル") + name;
}

std::string Path(const std::string& file)
{
    return "C:\\" + file;
}

// Everything the settings file holds, in the application's objects.
struct Model {
    ButtonList freeButtons;
    DesignList designs;
    ColourSetList colourSets;
    AssociationMap associations;
    FontChoice fonts;
    FontSet fontSlots;
    SettingsFile settings;
    FrameSettings frame;
    struct Panel {
        PanelFile file;
        PanelFileData data;
        ButtonList buttons;
    };
    // Held by pointer, so a Panel stays at its address while the vector grows and need not be
    // movable.
    std::vector<std::unique_ptr<Panel>> panels;
    SettingsWriteInput input;

    // Hands the addresses of the model's own members to one another and to the settings file, so a
    // Model has to stay where it was built and must not be copied or moved.
    Model()
    {
        designs.LinkColourSets(&colourSets);
        colourSets.LinkDesigns(&designs);
        settings.InstallOwners({&freeButtons, &designs, &colourSets, &associations, &fonts, &fontSlots});
        // Notices go to stderr, which keeps stdout for the figures.
        settings.SetNotifier([](const std::string& text) { std::fprintf(stderr, "notice: %s\n", text.c_str()); });
        frame.ExeDialogFolder = frame.FileDialogFolder = "C:\\WINDOWS";
        for (int p = 1; p <= kPanels; ++p) {
            panels.push_back(std::make_unique<Panel>());
            // The file name is set here once. Read takes both the file and the panel's title from
            // it, and Write goes back to the same file.
            panels.back()->file.SetFileName(PanelFileNameOf(PanelName(p)));
        }
    }

    double settingsMs = 0;   // of the last Read

    // Reads the settings file first, then the panels in number order, and stops at the first
    // failure. It also fills input, which Write needs, so a Write belongs after a Read of the same
    // model, except in Generate, which fills input by hand.
    bool Read()
    {
        auto t = Clock::now();
        SettingsReadResult r = settings.Read(kSettings, frame);
        settingsMs = Milliseconds(t);
        // A first start counts as a failure: the folder was generated beforehand, so its settings
        // file has to be found.
        if (!r.ok || r.firstStart)
            return false;
        input.startList = r.startList;
        // A fixed place, the same one Generate uses. There is no real window here, and a changing
        // value would make the written settings differ from those read.
        input.frameWindowRect = {5100, 5100, 5250, 5125};
        PanelFileEnv env;
        for (auto& panel : panels) {
            panel->data.title = PanelNameOf(panel->file.FileName());
            PanelReadStatus status;
            // Both the returned value and the status have to report success, so a panel that was
            // not really read cannot pass as a fast read.
            if (!panel->file.Read(panel->data, panel->buttons, env, &status) || status != PanelReadStatus::Read)
                return false;
        }
        return true;
    }

    bool Write()
    {
        if (!settings.Write(kSettings, frame, input))
            return false;
        PanelFileEnv env;
        for (auto& panel : panels) {
            PanelWriteStatus status;
            // The outcome is judged by the status alone. Anything other than Written fails the
            // whole write.
            panel->file.Write(panel->data, panel->buttons, env, &status);
            if (status != PanelWriteStatus::Written)
                return false;
        }
        return true;
    }
};

ButtonRecord* Button(int kind, const std::string& title, const std::string& target, const std::string& document)
{
    return ButtonRecord::CreateButton(false, false, kind, title.c_str(), target.c_str(), document.c_str(), nullptr, 0,
                                  kShowNormal);
}

// Writes the program folder through the model itself, so the files are
// exactly what the program writes.
bool Generate(const std::string& folder)
{
    // The buttons' documents exist, as they usually do (a missing one costs
    // each read a few more file-system lookups).
    const std::string documents = folder + "/文書";
    // mkdir makes one level at a time, so the outer folder comes first. A folder that is already
    // there is accepted.
    if ((mkdir(documents.c_str(), 0777) != 0 && errno != EEXIST) ||
        (mkdir((documents + "/ソース").c_str(), 0777) != 0 && errno != EEXIST))
        return false;
    // All the panel files exist, still empty, before the menu entry table is refreshed and before
    // any button names one of them as its target. Their contents are written at the very end.
    for (int p = 1; p <= kPanels; ++p) {
        fileio::File* f = fileio::CreateNew(Path(PanelFileNameOf(PanelName(p))));
        if (!f)
            return false;
        fileio::Close(f);
    }
    AppMenuEntryTable().Refresh(true);

    Model m;
    m.settings.ReadLines(SettingsLines(1), m.frame);   // a first start: every owner at its defaults
    const char* functions[] = {"メ ニ ュ ー", "パネルリスト", "最小化", "パネル閉じる", "ボタン検索"};
    for (int p = 1; p <= kPanels; ++p) {
        Model::Panel& panel = *m.panels[p - 1];
        panel.data.title = PanelName(p);
        // The values below vary with p so that the panels are not copies of each other: panel 50
        // has current button 51, normal weight and font step 1.
        panel.data.currentButton = 1 + p % 100;
        panel.data.bold = p % 2;
        panel.data.fontStep = 1 + p % 5;
        // 1 + p % 16 runs through 1 to 16: panel 15 takes design 16, panel 16 takes design 1.
        // Position and grid are set after the parse, so they hold whatever the design text
        // brought.
        ParseDesign(AppDesignList().ValueAt(1 + p % 16), panel.data.design);
        // The last panel lands at 1850, 550, still inside the 1920 by 1040 screen area that main
        // sets.
        panel.data.design.left = 37 * p;
        panel.data.design.top = 11 * p;
        // 8 columns by 23 rows make 184 cells, enough for the 179 buttons.
        panel.data.design.columns = 8;
        panel.data.design.rows = 23;
        for (const char* f : functions)
            panel.buttons.Add(Button(kMenuButton, f, f, ""));
        for (int i = 1; i <= 10; ++i) {
            // The targets are the panels two to eleven further on, wrapping at the end: panel 1
            // starts with 3, panel 49 with 1. With i at most 10, a panel does not point to itself.
            std::string target = PanelFileNameOf(PanelName(1 + (p + i) % kPanels));
            panel.buttons.Add(Button(kPanelButton, PanelNameOf(target), target, ""));
        }
        // Fills up what the 5 menu and 10 panel buttons leave, so i runs from 1 to 164 in each
        // panel.
        for (int i = 1; panel.buttons.ButtonCount() < kButtonLimit; ++i) {
            char n[48];
            std::snprintf(n, sizeof n, "%02d_%03d", p, i);
            // Every third button has a document, 54 in each panel. The others pass an empty
            // string.
            std::string document = i % 3 ? std::string() : std::string("D:\\文書\\ソース\\予定表") + n + ".txt";
            // The first panel's pass creates the documents of all 50 panels, as i takes the same
            // values in each. That makes 2700 files, each created once.
            if (!document.empty() && p == 1) {
                for (int q = 1; q <= kPanels; ++q) {
                    char m[48];
                    std::snprintf(m, sizeof m, "%02d_%03d", q, i);
                    fileio::File* f = fileio::CreateNew(std::string("D:\\文書\\ソース\\予定表") + m + ".txt");
                    if (!f)
                        return false;
                    fileio::Close(f);
                }
            }
            ButtonRecord* b = Button(kFileButton, std::string("ソフト表") + n,
                                 std::string("C:\\Program Files\\ソフト\\表計算") + n + ".exe", document);
            b->freeLeft = 13 * i;
            b->freeTop = 7 * i;
            panel.buttons.Add(b);
        }
        if (panel.buttons.ButtonCount() != kButtonLimit)
            return false;
    }
    for (int i = 1; i <= 40; ++i) {
        std::string value = AppDesignList().ValueAt(1 + i % 16);
        std::string name = "表デザイン" + std::to_string(i);
        // A negative result means the design was not taken. The second try puts i in the first
        // colour, which gives the design a value of its own.
        if (m.designs.Add(false, name, ReplaceDesignColours(value, BuiltInColourSet(i % 21)), true) < 0) {
            ColourSet c = BuiltInColourSet(i % 21);
            c[0] = i;
            m.designs.Add(false, name, ReplaceDesignColours(value, c), true);
        }
    }
    for (int i = 0; i < kMaxUserColourSets; ++i) {
        ColourSet c = BuiltInColourSet(i % 21);
        // Makes each set differ from the others in its second colour: i = 2 gives 131149.
        c[1] = 0x10000 * i + 77;
        m.colourSets.Insert(1, c);
    }
    for (int i = 1; i <= 30; ++i) {
        ButtonRecord* b = Button(kFileButton, "浮き" + std::to_string(i), "C:\\ソフト\\浮き" + std::to_string(i) + ".exe", "");
        b->freeLeft = 31 * i;
        b->freeTop = 17 * i;
        m.freeButtons.Add(b);
    }
    for (int i = 1; i <= 50; ++i)
        m.associations.SetAssociation("e" + std::to_string(i), "C:\\ソフト\\開く" + std::to_string(i) + ".exe");
    for (int i = 1; i <= 48; ++i)
        AddToPanelHistory(m.frame.PanelHistory, PanelName(1 + i % kPanels) + (i > kPanels ? "x" : ""));
    for (int i = 1; i <= 20; ++i)   // the panels open at exit
        m.input.startList.push_back(PanelFileNameOf(PanelName(i)));
    m.input.frameWindowRect = {5100, 5100, 5250, 5125};

    SettingsLines lines;
    // The lines are built here rather than written by SettingsFile::Write, so that the histories
    // can be put in before the file is made.
    if (!m.settings.BuildLines(m.frame, m.input, lines))
        return false;
    // Full input histories, as the history lists keep them.
    const char* histories[] = {"[HISRUNFILESELECT]", "[HISFINDSW]", "[HISPAGEICON]", "[HISPANMAKE]", "[HISDEFSTYLE]"};
    for (const char* header : histories) {
        // Searched afresh for each header, since the insertion below invalidates iterators into
        // lines. A missing header fails the generation instead of quietly giving a smaller
        // settings file.
        auto at = std::find(lines.begin(), lines.end(), header);
        if (at == lines.end())
            return false;
        std::vector<std::string> entries;
        for (int i = 1; i <= 50; ++i)
            entries.push_back(std::string("C:\\履歴\\") + (header + 4) + std::to_string(i));
        lines.insert(at + 1, entries.begin(), entries.end());
    }
    LineList list;
    // Starts at 1 because slot 0 holds no line of the file; the SettingsLines(1) of the first
    // start above is likewise a list without text.
    for (std::size_t i = 1; i < lines.size(); ++i)
        list.Add(lines[i]);
    if (WriteTextFile(kSettings, list) <= 0)
        return false;
    PanelFileEnv env;
    for (auto& panel : m.panels) {
        PanelWriteStatus status;
        panel->file.Write(panel->data, panel->buttons, env, &status);
        if (status != PanelWriteStatus::Written)
            return false;
    }
    return true;
}

std::vector<std::string> AllFiles()
{
    // The settings file has to stay at index 0: the functions that measure panel files alone start
    // at index 1 to leave it out.
    std::vector<std::string> files{kSettings};
    for (int p = 1; p <= kPanels; ++p)
        files.push_back(Path(PanelFileNameOf(PanelName(p))));
    return files;
}

bool PlainRead(const std::vector<std::string>& files, std::vector<std::string>& contents)
{
    // contents[i] belongs to files[i]. The full size is set at once, so after a failure the files
    // not reached are left as empty strings.
    contents.assign(files.size(), std::string());
    char buffer[65536];
    for (std::size_t i = 0; i < files.size(); ++i) {
        fileio::File* f = fileio::OpenForRead(files[i]);
        if (!f)
            return false;
        long long got;
        // Read gives the number of bytes, 0 at the end and a negative number on an error. The file
        // is closed before the error is looked at, so neither way out leaves it open.
        while ((got = fileio::Read(f, buffer, sizeof buffer)) > 0)
            contents[i].append(buffer, (std::size_t)got);
        fileio::Close(f);
        if (got < 0)
            return false;
    }
    return true;
}

// The same bytes to the same files: with flush and replace (the way the
// program writes, so a crash never leaves half a file) or simply written.
bool PlainWrite(const std::vector<std::string>& files, const std::vector<std::string>& contents, bool safe)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Without safe the bytes stay in this neighbour file and files[i] itself is not touched.
        // With safe the neighbour then takes its place.
        std::string temp = files[i] + ".plain";
        // Makes room for CreateNew. The safe pass finds the files the plain pass has just left. In
        // a pass where there are none this has nothing to do, so its result is ignored.
        fileio::Remove(temp);
        fileio::File* f = fileio::CreateNew(temp);
        if (!f || !fileio::Write(f, contents[i].data(), contents[i].size()))
            return false;
        if (safe) {
            // The order matters: the bytes are committed before the move, so the old file is
            // replaced only by a complete one.
            if (!fileio::Commit(f) || !fileio::MoveOver(temp, files[i]))
                return false;
        } else {
            fileio::Close(f);
        }
    }
    return true;
}

void ReportChange(const std::vector<std::string>& files, const std::vector<std::string>& before,
                  const std::vector<std::string>& after)
{
    std::fprintf(stderr, "DataModelBench: reading and writing changed the files\n");
    for (std::size_t i = 0; i < files.size() && i < after.size(); ++i) {
        if (before[i] == after[i])
            continue;
        // Finds the first byte that differs, or the end of the shorter text when one is the
        // beginning of the other: "a=1" against "a=2" gives 2.
        std::size_t at = 0;
        while (at < before[i].size() && at < after[i].size() && before[i][at] == after[i][at])
            ++at;
        std::size_t from = before[i].rfind('\n', at);
        from = from == std::string::npos ? 0 : from + 1;
        std::fprintf(stderr, "  %s at byte %zu:\n  was [%.200s]\n  now [%.200s]\n", files[i].c_str(), at,
                     before[i].substr(from).c_str(), after[i].substr(from).c_str());
        // One difference is enough to see what went wrong, so the later files are not reported.
        return;
    }
}

// What a panel read does before any record: the panel files read whole
// through the program's reader and cut into lines (views of their bytes).
double PanelBytesAndLines(const std::vector<std::string>& files)
{
    std::string bytes;
    std::vector<std::string_view> lines;
    std::size_t count = 0;
    auto t = Clock::now();
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (ReadWholeFile(files[i], bytes, kDataFileMaxBytes) != WholeFileStatus::Read)
            return -1;
        // The views point into bytes, which the next file overwrites, so nothing but their number
        // is kept from one round to the next.
        SplitTextLines(bytes, lines);
        count += lines.size();
    }
    double ms = Milliseconds(t);
    // No lines at all would mean that nothing was measured, so that is reported as a failure like
    // an unreadable file.
    return count ? ms : -1;
}

// The part of a read that is the button records' own: every button line of
// the panel files read into a record, nothing else.
double RecordsAlone(const std::vector<std::string>& contents)
{
    std::vector<std::string> lines;
    // The clock runs over the whole loop, so cutting the files into lines and finding [ITEM] are
    // part of the figure too.
    auto t = Clock::now();
    for (std::size_t i = 1; i < contents.size(); ++i) {
        SplitTextLines(contents[i], lines);
        auto item = std::find(lines.begin(), lines.end(), "[ITEM]");
        // The button lines run from the one after [ITEM] to the first empty line or the end.
        // Without an [ITEM] the loop starts at the end and does nothing, which avoids stepping
        // past it.
        for (auto at = item == lines.end() ? item : item + 1; at != lines.end() && !at->empty(); ++at) {
            // A new record for each line, so its construction and destruction are counted as well.
            ButtonRecord record;
            record.ReadLineText(*at, false);
        }
    }
    return Milliseconds(t);
}

// The floor under a read: the same bytes only cut into lines, and the
// button lines only cut into their fields (stepping over double-byte
// characters), nothing interpreted.
void Splitting(const std::vector<std::string>& contents, double& linesAlone, double& fieldsAlone)
{
    std::vector<std::string> lines, fields;
    auto t = Clock::now();
    std::size_t count = 0;
    for (const std::string& c : contents) {
        SplitTextLines(c, lines);
        // The counts are added up and tested at the end so that the splitting has a result that is
        // used and cannot be dropped as dead work.
        count += lines.size();
    }
    linesAlone = Milliseconds(t);
    // The clock starts again, and the panel files are cut into lines a second time. fieldsAlone
    // therefore holds line and field cutting of the panels, while linesAlone also covers the
    // settings file.
    t = Clock::now();
    for (std::size_t i = 1; i < contents.size(); ++i) {
        SplitTextLines(contents[i], lines);
        auto item = std::find(lines.begin(), lines.end(), "[ITEM]");
        for (auto at = item == lines.end() ? item : item + 1; at != lines.end() && !at->empty(); ++at)
            count += (std::size_t)buttonlines::SplitValues(*at, 30, fields);
    }
    fieldsAlone = Milliseconds(t);
    if (count == 0)
        std::fprintf(stderr, "DataModelBench: nothing split\n");
}

// Takes a copy, so sorting leaves the caller's runs in order. There must be at least one value; of
// 7 sorted values it returns the fourth, index 3.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

// Returns 0 when all went well, 2 when no scratch folder could be made and 1 for any other
// failure. The drives and the program's folders are set up before anything is generated, since
// every path used later depends on them.
int main(int argc, char** argv)
{
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        // mkdtemp writes the name it chose over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/zv-bench-XXXXXX";
        if (!mkdtemp(pattern))
            return 2;
        folder = pattern;
    }
    fileio::MapDrivesTo(folder);
    StandInMapDrivesTo(folder);
    ProgramFolder = "C:";
    ProgramFolderSlash = "C:\\";
    SettingsPath = kSettings;
    WindowsFolder = "C:\\WINDOWS";
    WindowsFolderSlash = "C:\\WINDOWS\\";
    SystemFolder = "C:\\WINDOWS\\system32";
    SystemFolderSlash = "C:\\WINDOWS\\system32\\";
    SetUsableScreenArea({0, 0, 1920, 1040});

    if (!Generate(folder)) {
        std::fprintf(stderr, "DataModelBench: cannot generate the program folder in %s\n", folder.c_str());
        return 1;
    }
    // A folder the program has written once, as a user's is: its files are
    // in the writers' form from then on.
    {
        AppMenuEntryTable().Refresh(true);
        // Lives in a block of its own, so this model is gone before anything is measured.
        Model settle;
        if (!settle.Read() || !settle.Write()) {
            std::fprintf(stderr, "DataModelBench: the model did not settle the folder\n");
            return 1;
        }
    }
    const std::vector<std::string> files = AllFiles();
    std::vector<std::string> contents;
    if (!PlainRead(files, contents))
        return 1;
    std::size_t bytes = 0, lines = 0;
    for (const std::string& c : contents) {
        bytes += c.size();
        // Counts line feeds, so a last line without one is not included.
        lines += std::count(c.begin(), c.end(), '\n');
    }

    // For a profiler: only the model's reads (or reads and writes), many times.
    if (const char* profile = std::getenv("ZV_BENCH_PROFILE")) {
        // Any value other than "write", not just "read", gives reads alone.
        const bool writes = std::string(profile) == "write";
        for (int i = 0; i < 40; ++i) {
            AppMenuEntryTable().Refresh(true);
            Model model;
            if (!model.Read() || (writes && !model.Write()))
                return 1;
        }
        std::printf("DataModelBench: 40 model reads%s done for the profiler\n", writes ? " and writes" : "");
        return 0;
    }

    std::vector<double> modelRead, modelWrite, plainRead, plainWrite, safeWrite, records, linesOnly, fieldsOnly,
        settingsRead, panelBytes;
    // One round more than is counted. The model's write and the safe plain write both leave the
    // same bytes behind, so each round starts from the same files.
    for (int rep = 0; rep <= kRepetitions; ++rep) {
        auto t = Clock::now();
        // Besides being timed, this sets the bytes that the model's output is compared with
        // further down.
        if (!PlainRead(files, contents))
            return 1;
        double pr = Milliseconds(t);

        // Refreshing the table and building the model happen before the clock is started again, so
        // the read time covers Model::Read alone.
        AppMenuEntryTable().Refresh(true);
        auto model = std::make_unique<Model>();
        t = Clock::now();
        if (!model->Read()) {
            std::fprintf(stderr, "DataModelBench: the model did not read the folder back\n");
            return 1;
        }
        double mr = Milliseconds(t);
        double sr = model->settingsMs;
        t = Clock::now();
        if (!model->Write()) {
            std::fprintf(stderr, "DataModelBench: the model did not write the folder\n");
            return 1;
        }
        double mw = Milliseconds(t);
        std::vector<std::string> after;
        // A model that lost or altered something could look fast, so every round must give back
        // exactly the bytes it read. This check is outside the timed parts.
        if (!PlainRead(files, after) || after != contents) {
            ReportChange(files, contents, after);
            return 1;
        }

        t = Clock::now();
        if (!PlainWrite(files, contents, false))
            return 1;
        double pw = Milliseconds(t);
        t = Clock::now();
        if (!PlainWrite(files, contents, true))
            return 1;
        double sw = Milliseconds(t);
        double rec = RecordsAlone(contents);
        double lo = 0, fo = 0;
        Splitting(contents, lo, fo);
        double pb = PanelBytesAndLines(files);
        if (pb < 0)
            return 1;
        // The first round still went through all the checks above; just its times are dropped.
        if (rep == 0)
            continue;   // warming up
        records.push_back(rec);
        settingsRead.push_back(sr);
        panelBytes.push_back(pb);
        linesOnly.push_back(lo);
        fieldsOnly.push_back(fo);
        modelRead.push_back(mr);
        modelWrite.push_back(mw);
        plainRead.push_back(pr);
        plainWrite.push_back(pw);
        safeWrite.push_back(sw);
    }
    for (const std::string& f : files)
        fileio::Remove(f + ".plain");

    double mr = Median(modelRead), pr = Median(plainRead);
    double mw = Median(modelWrite), pw = Median(plainWrite), sw = Median(safeWrite);
    std::printf("data model benchmark: %d panel files of %d buttons and a settings file, %zu lines, %zu bytes\n",
                kPanels, kButtonLimit, lines, bytes);
    std::printf("(median of %d runs; files unchanged by each read and write)\n", kRepetitions);
    // The lower bound keeps the division defined should the plain time come out as 0.
    std::printf("  read:  model %8.2f ms   plain %8.2f ms   ratio %5.2fx\n", mr, pr, mr / std::max(pr, 1e-6));
    // The panel share is the difference of two medians, not a median of its own: 10 ms in all with
    // 4 ms for the settings file prints 6.
    std::printf("         of which the settings file %.2f ms, the panel files %.2f ms; in these, reading the\n"
                "         panel files whole and cutting them into lines alone takes %.2f ms\n",
                Median(settingsRead), mr - Median(settingsRead), Median(panelBytes));
    // 50 panels of 179 buttons make 8950 records.
    std::printf("         of which the %d button records alone take %.2f ms\n", kPanels * kButtonLimit,
                Median(records));
    std::printf("         the bytes only cut into lines take %.2f ms; that and the button lines cut into their\n"
                "         fields (no field interpreted) %.2f ms\n", Median(linesOnly), Median(fieldsOnly));
    std::printf("  write: model %8.2f ms   plain %8.2f ms   ratio %5.2fx\n", mw, pw, mw / std::max(pw, 1e-6));
    std::printf("         plain written as the program writes (flushed to disk, then replacing): %.2f ms,"
                " model/that %.2fx\n", sw, mw / std::max(sw, 1e-6));
    // Only the scratch folder made above is removed. A folder named on the command line stays,
    // with the generated files in it.
    if (argc <= 1) {
        std::string command = "rm -rf '" + folder + "'";
        if (std::system(command.c_str()) != 0)
            return 1;
    }
    return 0;
}
