#pragma once
// The icon page's lists of files apart from its window: the system's own
// icon files that "システム" shows, and the .ico files of the file list
// that "*.ico" shows. Portable, so the rules are tested natively. Both
// lists keep slot 0 unused, as the icon grid takes them.
#include <string>
#include <vector>

// Shell32.dll of the system folder, then explorer.exe, progman.exe and
// winfile.exe, each from the Windows folder or else the system folder;
// the ones not found are left out.
std::vector<std::string> SystemIconFiles();
// The names ending in ".ico" (letter case ignored) joined to the folder.
std::vector<std::string> IcoFilesIn(const std::string& folder, const std::vector<std::string>& names);
// The folder the icon page adds to its history when the user takes a file
// from it: a new one unless it equals (letter case ignored) the last.
bool FolderIsNewForHistory(const std::string& folder, const std::string& last);
