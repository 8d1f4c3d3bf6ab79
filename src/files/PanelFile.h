#pragma once
// The panel file: one text file per panel, "<title>.ixx" in the program
// folder, holding the title, the current button, the font choices, the
// design line and the buttons. A panel object keeps one PanelFile beside its
// content; it remembers how the file was found so that the writer never
// destroys what the reader could not take:
//   - a missing file is normal: the panel gets its default content;
//   - a file that exists but cannot be read is never written in this run;
//   - a file that reads only in part (lines that yield no button, more
//     buttons than a panel holds, no line end at its end) is copied beside
//     itself once before the first write replaces it, and the user is told.
// Written lines that read back to the same state as the file's own lines are
// written as they were, so reading and writing an unchanged panel gives the
// same bytes.
//
// Portable: no Windows header; file access goes through util.
#include "design/PanelDesign.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ButtonRecord;
class ButtonList;

extern const char* const kDefaultPanelFile;   // "00000000.ixx"
extern const char* const kStartupPanelFile;   // "スタート実行ファイル.ixx"
extern const char* const kPanelTitleKey;      // "PanelTitle="

constexpr int kPanelFileLineLimit = 500;      // lines the original reader took
constexpr int kFontStepMin = 1, kFontStepMax = 5, kFontStepNormal = 3;

// A name that may be used as a panel file in the program folder: it ends in
// ".ixx" (ASCII case ignored) after at least one other byte, holds no "\",
// "/", ":" and no "..", no control byte and none of * ? " < > |, and has at
// most 255 bytes. Double-byte characters are stepped over whole. Every file
// name that comes from a file (start list, history, panel-button targets)
// passes this before it is opened, written or deleted.
bool IsPanelFileName(const std::string& fileName);
// The panel file name of a title: ".ixx" appended unless it ends so already.
std::string PanelFileNameOf(const std::string& title);
// The panel name: the file name without a trailing ".ixx".
std::string PanelNameOf(const std::string& fileName);

// What a panel keeps of its file besides its buttons.
struct PanelFileData {
    std::string title;
    int currentButton = 1;
    int previousButton = 1;
    bool bold = false;
    int fontStep = kFontStepNormal;
    PanelDesign design;
};

// Where the reader gets what the panel file does not hold. Empty functions
// and texts take the application's values (the menu entry table, the design
// list, ProgramFolder); tests and fuzzing give their own.
struct PanelFileEnv {
    std::string folder;                 // with trailing backslash; "" = ProgramFolderSlash
    std::string NewPanelMenuButtons = "11000000";
    std::string DefaultPanelFile = kDefaultPanelFile;
    // The title the menu entry table knows for a file name.
    std::function<std::string(const std::string& fileName)> titleOfFile;
    // The value of the user's standard design (new panels are built with it).
    std::function<std::string()> standardDesign;
    // The standard buttons of the default panel (drive root, Windows folder,
    // well-known programs); appended to the temporary array. Empty: none.
    std::function<void(ButtonList& buttons)> addDefaultPanelButtons;
    // Tells the user (one message); by default util's InformUser.
    std::function<void(const std::string& text)> tell;
    // The usable screen area for the design's position (0 = ScreenArea).
    int screenWidth = 0, screenHeight = 0;
};

enum class PanelReadStatus {
    Read,         // the file was read
    Created,      // missing or without buttons: default content
    Unreadable,   // exists, cannot be read: failed, and the file is never written
    Refused,      // its first button is not the top-menu button, or its
                  // design line is not valid: failed, the file is left alone
};

enum class PanelWriteStatus {
    Written,
    NotWritten,   // the file could not be read at its opening: left alone
    Failed,       // the disk write failed (the caller sets WriteFailed)
};

class PanelFile {
public:
    explicit PanelFile(const std::string& fileName = std::string());

    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& fileName);

    // Reads ProgramFolder + FileName() into data and buttons (emptied
    // first). Answers true for Read and Created.
    bool Read(PanelFileData& data, ButtonList& buttons, const PanelFileEnv& env,
              PanelReadStatus* status = nullptr);
    // Writes the content; true once the lines are built (also when the disk
    // write fails, *status then says Failed).
    bool Write(const PanelFileData& data, const ButtonList& buttons, const PanelFileEnv& env,
               PanelWriteStatus* status = nullptr);
    // False after a read that failed: the file must not be written.
    bool Writable() const { return writable_; }

    // The same without files (tests, fuzzing, the benchmark). lines holds the
    // file's lines in slots 1 ...; *damaged is set when lines were dropped.
    bool ParseLines(const std::vector<std::string>& lines, PanelFileData& data, ButtonList& buttons,
                    const PanelFileEnv& env, PanelReadStatus* status = nullptr, bool* damaged = nullptr);
    void BuildLines(const PanelFileData& data, const ButtonList& buttons, const PanelFileEnv& env,
                    std::vector<std::string>& out) const;

    // The title lookup: the rest of the first of lines 1 ... 3 that begins
    // with "PanelTitle=" (case as written); empty when none does.
    static std::string TitleFromLines(const std::vector<std::string>& lines);

private:
    // ParseLines on views of the lines (a file read is cut into views of
    // its bytes, no line copied).
    bool ParseViews(const std::vector<std::string_view>& lines, PanelFileData& data, ButtonList& buttons,
                    const PanelFileEnv& env, PanelReadStatus* status, bool* damaged);
    static std::string TitleFromViews(const std::vector<std::string_view>& lines);

private:
    std::string fileName_;
    bool writable_ = true;
};
