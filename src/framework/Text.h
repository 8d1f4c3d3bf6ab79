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

} // namespace fw
