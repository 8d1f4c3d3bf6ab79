// Renders every look a panel can have into BMP files: one panel per
// built-in design preset, and one per button type and outline (with a
// pressed button), with Japanese captions and the icons of real programs.
// tools/gallery.sh runs it under Wine and turns the files into PNGs.
//
//   RenderGallery.exe OUTPUT-FOLDER
#include "framework/Win.h"

#include "util/Globals.h"
#include "fonts/FontChoice.h"
#include "framework/Text.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "wine/RenderTestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies the bitmap selected into dc as 24-bit rows and writes file header, info header and rows
// in that order. Answers false when the pixels cannot be fetched or the file cannot be opened.
bool SaveBmp(HDC dc, int width, int height, const std::wstring& path) {
    std::vector<unsigned char> rows;
    // BMP rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes, and (303 +
    // 3) & ~3 gives 304.
    const int stride = (width * 3 + 3) & ~3;
    rows.resize(static_cast<size_t>(stride) * height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = height;   // bottom-up, as BMP files store it
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
    if (!GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), rows.data(), &bi, DIB_RGB_COLORS)) return false;
    BITMAPFILEHEADER fh = {};
    fh.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes, because a 24-bit picture
    // has no colour table.
    fh.bfOffBits = sizeof(fh) + sizeof(bi.bmiHeader);
    fh.bfSize = fh.bfOffBits + static_cast<DWORD>(rows.size());
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    fwrite(&fh, sizeof fh, 1, f);
    fwrite(&bi.bmiHeader, sizeof bi.bmiHeader, 1, f);
    fwrite(rows.data(), 1, rows.size(), f);
    // Closing writes out what is still buffered, so a failure there counts as a failed picture.
    return fclose(f) == 0;
}

// A panel with the top-menu button, three menu buttons and file buttons.
struct GalleryPanel : rendertest::TestPanel {
    // The order matters: the buttons are added first, then coloured, and only then laid out,
    // because LayoutFromRect is given the finished number of slots.
    GalleryPanel(const std::string& design, const RECT& rect) : TestPanel(design, 0, rect, true) {
        AddButton(kMenuButton, "パネルリスト", "パネルリスト");
        AddButton(kMenuButton, "ボタン検索", "ボタン検索");
        const char* const programs[][2] = {
            {"メモ帳で表示", "C:\\windows\\notepad.exe"},
            {"レジストリ", "C:\\windows\\regedit.exe"},
            {"ワイン設定", "C:\\windows\\system32\\winecfg.exe"},
            {"コマンド プロンプト", "C:\\windows\\system32\\cmd.exe"},
            {"エクスプローラー", "C:\\windows\\explorer.exe"},
            {"表示ファイル名がとても長いボタン", "C:\\windows\\system32\\notepad.exe"},
            {"ペイント", "C:\\windows\\system32\\mspaint.exe"},
            {"電卓", "C:\\windows\\system32\\calc.exe"},
        };
        for (const auto& p : programs) AddButton(kFileButton, p[0], p[1]);
        // Buttons registered on a panel take the colours of their kind's group.
        for (int i = 1; i < buttons.Size(); ++i) {
            ButtonRecord* b = buttons.ButtonAt(i);
            const ColourGroup g = body.GetColourGroup(b->kind);
            // The mask keeps the low 24 bits, the three colour bytes of a COLORREF, and drops
            // whatever the group holds above them.
            b->SetColours(ButtonColours{g[0] & 0xFFFFFF, g[1] & 0xFFFFFF, g[2] & 0xFFFFFF, g[3] & 0xFFFFFF,
                                        g[4] & 0xFFFFFF});
        }
        PixelRect r = ToPixelRect(rect);
        body.LayoutFromRect(hwnd, &r, buttons.Size(), true);
        host.ActiveChanged(hwnd, true);
        body.SetCornerHandleColours(true);
    }

    // Paints the panel into an off-screen canvas of exactly the client size, so the picture has no
    // window frame and its size follows the layout made in the constructor.
    bool Save(const std::wstring& path) {
        RECT client;
        GetClientRect(hwnd, &client);
        rendertest::Canvas canvas(client.right, client.bottom, 0xFF00FF);
        PaintInto(canvas.Dc());
        return SaveBmp(canvas.Dc(), client.right, client.bottom, path);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: RenderGallery OUTPUT-FOLDER\n");
        return 2;
    }
    std::wstring out = fw::Wide(argv[1]);
    // File names are appended directly, so the folder needs its closing backslash. An empty
    // argument stays empty and the pictures land in the current folder.
    if (!out.empty() && out.back() != L'\\') out += L'\\';
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetUsableScreenArea({work.left, work.top, work.right, work.bottom});
    AppFontSelectSet().EnsureFonts();

    int written = 0, failed = 0;
    // A panel whose parts were not created is counted as failed without being painted. One failure
    // does not stop the remaining pictures.
    auto save = [&](GalleryPanel& panel, const std::wstring& name) {
        if (panel.partsOk && panel.Save(out + name + L".bmp")) ++written;
        else {
            ++failed;
            fwprintf(stderr, L"could not render %ls\n", name.c_str());
        }
    };

    // The sample and the fifteen presets, in their list order.
    DesignList& designs = AppDesignList();
    const int sample = designs.SampleIndex();
    // The i >= 1 test covers a sample index below 1: the loop then ends at once and no preset
    // picture is made.
    for (int i = sample; i >= 1 && i <= designs.Count(); ++i) {
        PanelDesign d;
        if (!ParseDesign(designs.ValueAt(i), d)) continue;
        // The preset's own width and height are kept but its position is not; the panel goes to
        // 40, 40.
        GalleryPanel panel(designs.ValueAt(i), RECT{40, 40, 40 + d.right - d.left, 40 + d.bottom - d.top});
        wchar_t name[32];
        // Numbered from the sample, so the sample is design-00 and the entry after it design-01.
        swprintf(name, 32, L"design-%02d", i - sample);
        save(panel, name);
    }

    // Every button type with every outline it offers; cell 4 pressed.
    struct Outline {
        const wchar_t* name;
        int shape, corner;
    } outlines[] = {{L"square", 0, 50}, {L"ellipse", 1, 50}, {L"round30", 2, 30}, {L"round50", 2, 50},
                    {L"round100", 2, 100}};
    const wchar_t* const types[] = {L"text", L"icon", L"icon-beside", L"icon-above"};
    // Indexed by button type like types above: the text type gets 24, icon above text gets 56.
    const int heights[] = {24, 44, 28, 56};
    const int forms[] = {0, 1, 2};
    const wchar_t* const formNames[] = {L"button", L"menu", L"float"};
    for (int type = 0; type <= 3; ++type) {
        for (const Outline& o : outlines) {
            if (type == 3 && o.shape == 1) continue;   // icon above text has no ellipse
            for (int form : forms) {
                // Types 1 and 3 get a panel 260 wide, the other two one of 420.
                GalleryPanel panel(designs.ValueAt(sample), RECT{40, 40, 40 + (type == 1 || type == 3 ? 260 : 420), 340});
                // The type is applied alone; height, outline and form follow in a second
                // ChangeLook, when the panel already has that type.
                DesignFields typeOnly;
                typeOnly.buttonType = type;
                panel.body.ChangeLook(panel.hwnd, typeOnly);
                DesignFields look;
                look.buttonHeight = heights[type];
                look.shape = o.shape;
                look.cornerPercent = o.corner;
                look.buttonFrame = 1;
                look.spacing = 10;
                look.panelForm = form;
                look.stretch = 10;
                panel.body.ChangeLook(panel.hwnd, look);
                // The state is set after both look changes, so it is applied to the final layout.
                panel.body.SetState(panel.hwnd, 4, kStatePressed, true, false, false);
                save(panel, std::wstring(L"type-") + types[type] + L"-" + o.name + L"-" + formNames[form]);
            }
        }
    }
    printf("%d pictures written, %d failed\n", written, failed);
    // Success needs at least one picture and no failure. The loops over the types alone try 4
    // types x 5 outlines x 3 forms, less the 3 skipped ellipses: 57 pictures.
    return failed == 0 && written > 0 ? 0 : 1;
}
