/*
 * Converts between UTF-16 and cp932 by asking the system for the length first, then filling a
 * string of that size. The checked forms convert the result back and compare. The path forms build
 * on them: long name first, then the short one, then the lossy text with false.
 */
#include "framework/Text.h"

#include "framework/Win.h"

namespace fw {

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    // With an explicit length no terminator is counted or written, so n is exactly the string's
    // size.
    int n = MultiByteToWideChar(kCodePage, 0, text.data(), (int)text.size(), nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring out((size_t)n, L'\0');
    MultiByteToWideChar(kCodePage, 0, text.data(), (int)text.size(), &out[0], n);
    return out;
}

std::wstring Wide(const char* text)
{
    return text ? Wide(std::string(text)) : std::wstring();
}

std::string Narrow(const wchar_t* text, int length)
{
    if (!text || length <= 0)
        return std::string();
    int n = WideCharToMultiByte(kCodePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string out((size_t)n, '\0');
    WideCharToMultiByte(kCodePage, 0, text, length, &out[0], n, nullptr, nullptr);
    return out;
}

std::string Narrow(const std::wstring& text)
{
    return Narrow(text.data(), (int)text.size());
}

std::string Narrow(const wchar_t* text)
{
    return text ? Narrow(text, (int)wcslen(text)) : std::string();
}

bool NarrowExact(const wchar_t* text, int length, std::string& out)
{
    out.clear();
    // Null or empty text counts as exact and leaves out empty.
    if (!text || length <= 0)
        return true;
    // No best fit: "é" must not come back as "e", a name of another file.
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(kCodePage, flags, text, length, nullptr, 0, "?", &usedDefault);
    if (n <= 0)
        return false;
    out.assign((size_t)n, '\0');
    usedDefault = FALSE;
    WideCharToMultiByte(kCodePage, flags, text, length, &out[0], n, "?", &usedDefault);
    if (usedDefault)
        return false;
    // What the flags do not catch (a lone surrogate, a mapping that is not
    // its own inverse) the way back does.
    const std::wstring back = Wide(out);
    return back.size() == (size_t)length && back.compare(0, back.size(), text, (size_t)length) == 0;
}

bool NarrowExact(const std::wstring& text, std::string& out)
{
    return NarrowExact(text.data(), (int)text.size(), out);
}

bool NarrowPath(const std::wstring& path, std::string& out)
{
    if (NarrowExact(path, out))
        return true;
    // The short-name attempt overwrites out, so the long name's lossy text is kept for the failure
    // case.
    std::string lossy = out;
    DWORD need = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (need > 0 && need < 32768) {
        std::wstring shortPath(need, L'\0');
        DWORD got = GetShortPathNameW(path.c_str(), &shortPath[0], need);
        // The first call counts the terminating null, the second does not: for 11 characters need
        // is 12 and got is 11. A got of need or more means the buffer no longer sufficed.
        if (got > 0 && got < need) {
            shortPath.resize(got);
            if (NarrowExact(shortPath, out))
                return true;
        }
    }
    out = lossy;
    return false;
}

bool NarrowEntryName(const wchar_t* name, const wchar_t* shortName, std::string& out)
{
    if (NarrowExact(name, name ? (int)wcslen(name) : 0, out))
        return true;
    std::string lossy = out;
    // An empty short name must be skipped here: NarrowExact would call it exact and the entry
    // would end up nameless.
    if (shortName && shortName[0] && NarrowExact(shortName, (int)wcslen(shortName), out))
        return true;
    out = lossy;
    return false;
}

} // namespace fw
