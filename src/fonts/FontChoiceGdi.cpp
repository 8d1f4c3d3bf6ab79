#include "fonts/FontChoice.h"

#include "framework/Gdi.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <cwchar>

namespace {

int CharacterHeight(HDC dc, HFONT font, int fallback)
{
    if (!dc || !font)
        return fallback;
    fw::SelectGuard select(dc, font);
    TEXTMETRICW tm;
    const bool ok = GetTextMetricsW(dc, &tm) != 0;
    return ok ? int(tm.tmHeight) : fallback;
}

} // namespace

bool FontChoice::CreateSystemFonts(const std::string& face)
{
    const std::wstring wideFace = fw::Wide(face);
    if (wideFace.empty() || wideFace.size() >= LF_FACESIZE)
        return false;

    fw::ScopedGetDC dc(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    fw::Font normal[kFontSizeCount];
    fw::Font bold[kFontSizeCount];
    int normalHeight[kFontSizeCount] = {};
    int boldHeight[kFontSizeCount] = {};
    for (int i = 0; i < kFontSizeCount; ++i) {
        LOGFONTW lf = {};
        lf.lfHeight = -MulDiv(kStandardPointSizes[i], dpi, 72);
        lf.lfWeight = FW_NORMAL;
        // Captions are Japanese: a face that is missing maps to a Japanese one.
        lf.lfCharSet = SHIFTJIS_CHARSET;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        wcsncpy(lf.lfFaceName, wideFace.c_str(), LF_FACESIZE - 1);
        normal[i].Create(lf);

        LOGFONTW boldLf;
        if (!normal[i] || GetObjectW(normal[i], sizeof boldLf, &boldLf) != int(sizeof boldLf))
            boldLf = lf;
        boldLf.lfWeight = FW_BOLD;
        bold[i].Create(boldLf);

        const int fallback = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        normalHeight[i] = CharacterHeight(dc, normal[i], fallback);
        boldHeight[i] = CharacterHeight(dc, bold[i], fallback);
    }
    // Without them the fonts in use stay rather than leave the panels with
    // none; the new ones go with their owners.
    if (!normal[0])
        return false;
    ReleaseSystemFonts();
    for (int i = 0; i < kFontSizeCount; ++i) {
        normal_[i] = normal[i].Release();
        bold_[i] = bold[i].Release();
        normalHeight_[i] = normalHeight[i];
        boldHeight_[i] = boldHeight[i];
    }
    return true;
}

void FontChoice::ReleaseSystemFonts()
{
    for (int i = 0; i < kFontSizeCount; ++i) {
        // The portable record holds plain handles: owners take them back and
        // delete them as they go.
        fw::Font normal(static_cast<HFONT>(normal_[i])), bold(static_cast<HFONT>(bold_[i]));
        normal_[i] = bold_[i] = nullptr;
        normalHeight_[i] = boldHeight_[i] = 0;
    }
}
