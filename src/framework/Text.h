#pragma once
// The one place where the program's code page 932 byte strings meet the
// UTF-16 of the wide Windows API. Everything inside the program is cp932;
// every call into Windows converts here, so behaviour does not depend on
// the system's ANSI code page.
#include <string>

namespace fw {

constexpr unsigned kCodePage = 932;

std::wstring Wide(const std::string& text);
std::wstring Wide(const char* text);
std::string Narrow(const std::wstring& text);
std::string Narrow(const wchar_t* text);
std::string Narrow(const wchar_t* text, int length);

// The checked conversion, for every text the system hands over that is kept
// or used as a path: false when a character has no cp932 form. Narrow would
// turn it into "?" or, by best fit, into a look-alike letter that names
// another file. out gets the text either way, each lost character as "?",
// fit for a message but never for a path.
bool NarrowExact(const wchar_t* text, int length, std::string& out);
bool NarrowExact(const std::wstring& text, std::string& out);
// A path from the system: its exact cp932 form, else its short (8.3) form
// when the volume has one and that converts exactly (the path must exist).
// False when neither does; out then holds the lossy text for a message.
bool NarrowPath(const std::wstring& path, std::string& out);
// A directory entry's name: the long name when it converts exactly, else
// the short one (empty where the long name is a short one already).
bool NarrowEntryName(const wchar_t* name, const wchar_t* shortName, std::string& out);

} // namespace fw
