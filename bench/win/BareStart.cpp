// The yardstick of StartBench: the least a launcher must do to show the
// panels of its program folder. It reads the settings file and every panel
// file of its start list, extracts each distinct button icon once, makes the
// panel windows where BareStart.rects (written by StartBench) says the real
// program put them, and paints each with one block copy of a picture drawn
// once, then the last button's face and icon where the real program shows
// them. With the argument "noicons" it loads and draws no icon (the same
// windows without icons). Started by StartBench inside the scratch program
// folder; run alone it does nothing.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kFaceMark = 0x00FE01FE;

HDC picture = nullptr;

struct Panel {
    RECT window{};
    RECT face{};   // window coordinates
    HICON lastIcon = nullptr;
};
std::map<HWND, Panel> panelsShown;

std::wstring Folder()
{
    wchar_t path[MAX_PATH + 1] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    return p.substr(0, p.rfind(L'\\') + 1);
}

std::wstring Wide(const std::string& cp932)
{
    int n = MultiByteToWideChar(932, 0, cp932.data(), (int)cp932.size(), nullptr, 0);
    std::wstring w((std::size_t)n, L'\0');
    MultiByteToWideChar(932, 0, cp932.data(), (int)cp932.size(), &w[0], n);
    return w;
}

std::string ReadAll(const std::wstring& path)
{
    std::string bytes;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    GetFileSizeEx(f, &size);
    bytes.resize((std::size_t)size.QuadPart);
    DWORD got = 0;
    ReadFile(f, &bytes[0], (DWORD)bytes.size(), &got, nullptr);
    bytes.resize(got);
    CloseHandle(f);
    return bytes;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::size_t cut = end > at && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(at, cut - at));
        at = end + 1;
    }
    return lines;
}

// Field n of a button line (fields end in ","; no double-byte character
// has "," as its trail byte).
std::string Field(const std::string& line, int n)
{
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = line.find(',', at);
        if (at == std::string::npos)
            return std::string();
        ++at;
    }
    std::size_t end = line.find(',', at);
    return end == std::string::npos ? std::string() : line.substr(at, end - at);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        BitBlt(dc, 0, 0, r.right, r.bottom, picture, 0, 0, SRCCOPY);
        auto it = panelsShown.find(hwnd);
        if (it != panelsShown.end()) {
            const Panel& p = it->second;
            HBRUSH mark = CreateSolidBrush(kFaceMark);
            FillRect(dc, &p.face, mark);
            DeleteObject(mark);
            if (p.lastIcon)
                DrawIconEx(dc, (p.face.left + p.face.right) / 2 - 16, (p.face.top + p.face.bottom) / 2 - 16,
                           p.lastIcon, 32, 32, 0, nullptr, DI_NORMAL);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    const bool withIcons = !(argc > 1 && std::strcmp(argv[1], "noicons") == 0);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring folder = Folder();
    const std::vector<std::string> rectLines = Lines(ReadAll(folder + L"BareStart.rects"));
    if (rectLines.empty())
        return 0;

    // The start list, then every panel file's buttons: the sources of the
    // file buttons (the icon file, else the target) and each panel's last.
    std::vector<std::string> panels;
    const std::vector<std::string> settings = Lines(ReadAll(folder + L"Zentrova.INI"));
    auto start = std::find(settings.begin(), settings.end(), "[STARTFILE]");
    for (auto at = start == settings.end() ? start : start + 1; at != settings.end() && !at->empty(); ++at)
        if (at->compare(0, 10, "CurrentIni") == 0 && at->find('=') != std::string::npos)
            panels.push_back(at->substr(at->find('=') + 1));
    using SourceKey = std::pair<std::string, int>;
    std::map<SourceKey, HICON> sources;
    std::vector<SourceKey> lastSources;
    for (const std::string& panel : panels) {
        const std::vector<std::string> lines = Lines(ReadAll(folder + Wide(panel)));
        auto item = std::find(lines.begin(), lines.end(), "[ITEM]");
        SourceKey last;
        for (auto at = item == lines.end() ? item : item + 1; at != lines.end() && !at->empty(); ++at) {
            if (Field(*at, 0) != "2")
                continue;
            std::string file = Field(*at, 6);
            last = {file.empty() ? Field(*at, 2) : file, std::atoi(Field(*at, 7).c_str())};
            sources[last] = nullptr;
        }
        lastSources.push_back(last);
    }
    std::vector<HICON> icons;
    if (withIcons) {
        for (auto& source : sources) {
            HICON icon = ExtractIconW(instance, Wide(source.first.first).c_str(), (UINT)source.first.second);
            if (icon && icon != (HICON)1) {
                source.second = icon;
                icons.push_back(icon);
            }
        }
    }

    // One picture for all windows: the icons once each.
    HDC screen = GetDC(nullptr);
    picture = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 1000, 1000);
    SelectObject(picture, bitmap);
    ReleaseDC(nullptr, screen);
    PatBlt(picture, 0, 0, 1000, 1000, WHITENESS);
    for (std::size_t i = 0; i < icons.size() && i < 500; ++i)
        DrawIconEx(picture, (int)(i % 25) * 40, (int)(i / 25) * 40, icons[i], 32, 32, 0, nullptr, DI_NORMAL);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"ZvBarePanel";
    wc.hCursor = LoadCursorW(nullptr, (LPCWSTR)IDC_ARROW);
    RegisterClassW(&wc);
    WNDCLASSW owner = {};
    owner.lpfnWndProc = DefWindowProcW;
    owner.hInstance = instance;
    owner.lpszClassName = L"ZvBareOwner";
    RegisterClassW(&owner);
    HWND frame = CreateWindowExW(0, L"ZvBareOwner", L"BareStart", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                 5100, 5100, 150, 25, nullptr, nullptr, instance, nullptr);
    ShowWindow(frame, SW_SHOWNORMAL);
    for (std::size_t i = 0; i < panels.size() && i < rectLines.size(); ++i) {
        Panel p;
        RECT& r = p.window;
        RECT& f = p.face;
        if (std::sscanf(rectLines[i].c_str(), "%ld %ld %ld %ld %ld %ld %ld %ld", &r.left, &r.top, &r.right,
                        &r.bottom, &f.left, &f.top, &f.right, &f.bottom) != 8)
            break;
        p.lastIcon = sources[lastSources[i]];
        // The title without ".ixx", as the real panels show it.
        std::string title = panels[i].substr(0, panels[i].size() > 4 ? panels[i].size() - 4 : panels[i].size());
        HWND w = CreateWindowExW(WS_EX_ACCEPTFILES, L"ZvBarePanel", Wide(title).c_str(), WS_POPUP, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, frame, nullptr, instance, nullptr);
        panelsShown[w] = p;
        ShowWindow(w, SW_SHOWNOACTIVATE);
        UpdateWindow(w);
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
