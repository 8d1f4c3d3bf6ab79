#pragma once
// The pure rules of turning a file into a button: which programs and file
// types never become buttons. Portable: no Windows, no messages; Resolve.h
// adds the messages.
#include <string>

namespace resolve {

// A button line has no escaping: a comma in a path would split its field.
bool HasComma(const std::string& path);

// A name (the part after the last "\") that is one of the system's helper
// programs, which must never be started from a button. Names of 4 bytes or
// fewer and names not ending in ".exe" never are.
bool IsExcludedProgramName(const std::string& path);

// A path that must not become a document: a system file type, a path of two
// bytes or less, one ending in ".", or an extension longer than 32 bytes. A
// path without an extension is accepted.
bool IsExcludedDocumentPath(const std::string& path);

} // namespace resolve
