#pragma once
// Turning a dropped or chosen file into a file button: a shortcut is followed
// to its target, an Internet shortcut stays itself, a program becomes a
// program button, anything else a document button with the program the shell
// names, or the user's association table, or the undetermined program
// kUnknownProgram that opens the document through the shell when run.
//
// ButtonRecord::Set reaches ResolveFileButton through its ButtonHost (the
// launching host of Launch.h). Portable: the shell's part (following a
// .lnk) is ResolveShortcut, which the native build answers with nothing.
#include "buttons/ButtonHost.h"

#include <string>

// The target of a document button whose program is not known.
extern const char kUnknownProgram[];   // "実行ファイル不明"

// title: the title given (empty lets the file name it); target: the file as
// dropped or chosen; iconFileGiven: the caller brings its own icon file;
// ask: bulk registration lets the user be asked for the program of a
// document that neither the shell nor the association table knows (through
// the installed ProgramChooser); a document whose program is still not known
// opens through the shell.
// Reports its own failures: the exclusion message when a program or a file
// type is refused, then always the failure message naming the given target,
// so the caller shows nothing more. Refuses paths over 260 bytes and any
// target or document holding a comma, which the unescaped button line cannot
// keep; commas in a derived title become "_".
bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven,
                       bool ask, ResolvedFile* out);

// The two refusals, each reporting the refused path (the document test in
// lower case) with the failure message before it answers true.
bool IsExcludedProgram(const std::string& path);
bool IsExcludedDocument(const std::string& path);

// The failure message of registering or running a button as an information
// box, naming `name` ("__ファイル名が選択されていません__" when empty), with the
// hint about the associations page when asked.
void ShowButtonFailure(const std::string& name, bool associationHint);

// Whether the file a file button names is still there: its document, or its
// target when the document is shorter than three bytes. A drive root or a
// folder that exists counts as present ("delete invalid buttons" must keep
// the default panel's drive button).
bool FileButtonTargetPresent(const std::string& target, const std::string& document);

// The platform's resolution of a .lnk file: the target path, empty when it
// has none (a shortcut to a virtual item) or cannot be read. Never shows the
// shell's search dialog.
std::string ResolveShortcut(const std::string& lnkPath);
