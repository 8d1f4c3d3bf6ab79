#pragma once
// Programs, the shell, the common dialogs and the registry. Window handles
// are HWNDs behind void*, so portable callers can use these too; the native
// build answers empty texts, 0 and false.
#include <string>

#include "util/LineList.h"

// The program the shell associates with file (asked with the given folder);
// explorer.exe for a folder the shell does not answer for; else empty.
std::string FindProgram(const std::string& file, const std::string& folder);
// The long path of the .exe that opens the document (a program yields
// itself, a folder explorer.exe); empty when there is none.
std::string ProgramForDocument(const std::string& path);
// Starts program with document ("open" verb). Answers the shell's code
// (above 32: started), 33 after opening a folder in the file manager, 0 when
// the program or document is missing, too long or refused.
int OpenWithProgram(void* owner, const std::string& program, const std::string& document,
                    int showCommand, bool folderWithoutTree);
// Opens a folder in the file manager, or a file's folder with it selected.
// A missing path gets the missing-file message.
void OpenInExplorer(bool folderWithoutTree, void* owner, const std::string& path);

// The shell's "open" of file with parameters, working folder (may be empty),
// owner and show command; the shell's code (above 32: started), 0 when the
// texts cannot be passed.
int ShellOpen(void* owner, const std::string& file, const std::string& parameters,
              const std::string& folder, int showCommand);

// The command-line parameters OpenWithProgram passes for a document: itself
// without spaces, else between double quotes (a ".hlp" file in its short
// form when the volume has one); empty for an empty document.
std::string ParametersForDocument(const std::string& document);
// The file manager's parameters for a path: "/e, " unless folderWithoutTree,
// then "\"folder\"" or "/select, \"file\"".
std::string ExplorerParameters(bool folderWithoutTree, const std::string& path, bool isFolder);

// The open-file dialog. filter is pairs of texts, each ended by "|":
// "実行ファイル (*.exe)|*.exe|". On success folder is the chosen files' folder
// and paths holds 1 ... count full paths (count at most n); 0 when cancelled
// or nothing fits. A chosen file whose path has no cp932 form, not even a
// short one, is left out; refused gets its text (lost characters as "?") for
// the caller's message.
int ChooseFiles(void* owner, bool multiple, int n, const std::string& title,
                const std::string& initialFolder, const std::string& filter, int filterIndex,
                std::string& folder, LineList& paths, LineList* refused = nullptr);
// One .exe, starting in folder; on success folder becomes its folder.
std::string SelectProgram(void* owner, std::string& folder);
// The folder browser ("フォルダの選択"), file-system folders only; empty when
// cancelled, or when the folder has no cp932 path (refused then gets its
// text, lost characters as "?").
std::string ChooseFolder(void* owner, std::string* refused = nullptr);
// Text data of a value under HKEY_CURRENT_USER\key; empty when missing, over
// 990 bytes or not text. A text without a cp932 form is answered by its
// short form when it names an existing path, else it is empty.
std::string ReadUserRegistryText(const std::string& key, const std::string& valueName);

// How ChooseFiles turns the dialog's answer into its results: pieces is the
// dialog's buffer split at its NULs (one full path, or a folder followed by
// names; a name that is an absolute path is taken as it is: the short form
// standing in for a name without cp932 form). Paths that would exceed 260
// bytes are left out, never cut.
int CollectChosenFiles(const std::vector<std::string>& pieces, int n, std::string& folder,
                       LineList& paths);
