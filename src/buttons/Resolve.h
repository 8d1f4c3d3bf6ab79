#pragma once
// Turning a dropped or chosen file into a file button: a shortcut is followed
// to its target, an Internet shortcut stays itself, a program becomes a
// program button, anything else a document button with the program the shell
// names, or the user's association table, or the undetermined program
// kUnknownProgram that opens the document through the shell when run.
//
// Called by CAppData::Set for a file button when resolution is on. Every
// failure has been reported to the user when ResolveFileButton answers false
// (the failure message naming the given target, after the exclusion message
// when a program or file type is refused), so Set must not add another.
#include <string>

// The target of a document button whose program is not known.
extern const char kUnknownProgram[];   // "実行ファイル不明"

struct ResolvedFile {
    std::string title;
    std::string target;
    std::string document;        // empty for a program button
    bool useDefaultIcon = false; // an Internet shortcut: the icon comes from
                                 // DefaultIconSource (url.dll, 0) when none was given
};

// title: the title given (empty lets the file name it); target: the file as
// dropped or chosen; iconFileGiven: the caller brings its own icon file;
// ask: the user may be asked for a program (bulk registration only).
bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven,
                       bool ask, ResolvedFile* out);

// The two refusals, each reporting the refused path (the document test in
// lower case) with the failure message before it answers true.
bool IsExcludedProgram(const std::string& path);
bool IsExcludedDocument(const std::string& path);

// The failure message of registering or running a button, naming `name`
// ("__ファイル名が選択されていません__" when empty), with the hint about the
// associations page when asked.
void ShowButtonFailure(const std::string& name, bool associationHint);

// Whether the file a file button names is still there: its document, or its
// target when the document is shorter than three bytes. A drive root or a
// folder that exists counts as present ("delete invalid buttons" must keep
// the default panel's drive button).
bool FileButtonTargetPresent(const std::string& target, const std::string& document);

// The platform's resolution of a .lnk file: the target path, empty when it
// cannot be resolved. Never shows the shell's own search dialog.
std::string ResolveShortcut(void* owner, const std::string& lnkPath);
