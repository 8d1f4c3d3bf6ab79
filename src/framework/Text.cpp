#include "framework/Text.h"

#include "framework/Win.h"

namespace fw {

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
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

} // namespace fw
