/*
 * Asks the display for its font families once, passes them through the name test and keeps the
 * survivors, in the order reported, for later callers.
 */
#include "fonts/FontFaceList.h"

#include "framework/Gdi.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <algorithm>

namespace {

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param)
{
    auto& names = *reinterpret_cast<std::vector<std::string>*>(param);
    // Returning 0 ends the enumeration, so a full list costs no further callbacks.
    if (int(names.size()) >= kMaxFontFaces)
        return 0;
    const std::string name = fw::Narrow(font->lfFaceName);
    // The system reports a family once per character set.
    if (IsOfferedFontFace(name) && std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    return 1;
}

} // namespace

const std::vector<std::string>& FontFaceNames()
{
    static std::vector<std::string> names;
    static bool enumerated = false;
    if (!enumerated) {
        // Set before the work, so without a screen DC the list stays empty for the run.
        enumerated = true;
        fw::ScopedGetDC dc(nullptr);
        if (dc) {
            LOGFONTW query = {};
            query.lfCharSet = DEFAULT_CHARSET;
            EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&names), 0);
        }
    }
    return names;
}
