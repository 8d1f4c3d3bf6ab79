// Native stand-in for the system fonts: distinct non-null tokens, so the
// font choice and its fallbacks are tested without a display.
#include "fonts/FontChoice.h"

#include <cstdint>

bool FontChoice::CreateSystemFonts(const std::string& face)
{
    ReleaseSystemFonts();
    for (int i = 0; i < kFontSizeCount; ++i) {
        normal_[i] = reinterpret_cast<void*>(std::uintptr_t(0x1000 + 2 * i));
        bold_[i] = reinterpret_cast<void*>(std::uintptr_t(0x1001 + 2 * i));
        normalHeight_[i] = boldHeight_[i] = (kStandardPointSizes[i] * 96 + 36) / 72;
    }
    return true;
}

void FontChoice::ReleaseSystemFonts()
{
    for (int i = 0; i < kFontSizeCount; ++i) {
        normal_[i] = bold_[i] = nullptr;
        normalHeight_[i] = boldHeight_[i] = 0;
    }
}
