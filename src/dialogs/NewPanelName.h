#pragma once
// The rules for the name of a new panel. Portable.
#include <functional>
#include <string>

class MenuEntryTable;

// The name trimmed of spaces at both ends.
std::string TrimmedPanelName(const std::string& name);

// A name is valid when, trimmed: it is 5 to 32 bytes long; holds no "."
// and does not begin with "["; holds none of / : , ; * ? " < > | \ (a trail
// byte that equals one of them is part of its character, as in "表"); is no
// name of the menu entry table; with ".ixx" is neither the default panel
// file nor the start-up file; and names no file of the program folder
// (fileExists gets the file name with ".ixx").
bool IsValidNewPanelName(const std::string& name, const MenuEntryTable& table, const std::string& defaultPanelFile,
                         const std::string& startupPanelFile,
                         const std::function<bool(const std::string& file)>& fileExists);
