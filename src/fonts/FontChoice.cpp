#include "fonts/FontChoice.h"

#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <vector>

const char* const kDefaultFontFace = "メイリオ";
const char* const kFontDataHeader = "[AppDefFontData]";
const char* const kFontDataSeparator = ":;|@|;:";

const float kFontScales[kFontScaleStepCount] = {
    0.681472f, 0.7744f, 0.88f, 1.0f, 1.136f, 1.2904961f, 1.4660037f,
};

const char* const kFontScaleCaptions[kFontScaleStepCount] = {
    "小さい", "かなり小さい", "すこし小さい", "ふつう", "すこし大きい", "かなり大きい", "大きい",
};

namespace {

// Upper bounds of the scale levels; between "normal" and "a little large"
// the boundary sits at 1.05 rather than at a level.
const float kScaleStepLimits[kFontScaleStepCount - 1] = {
    0.681472f, 0.7744f, 0.88f, 1.05f, 1.136f, 1.2904961f,
};

// Largest scaled height of size indexes 0 ... 5; taller gives 6.
const int kSizeIndexLimits[kFontSizeCount - 1] = {22, 25, 30, 38, 50, 70};

// Fields each ended by the separator; a double-byte character is stepped
// over whole, so a trail byte such as "|" or "@" never starts a separator.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator, size_t maxFields)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i < text.size() && fields.size() < maxFields;) {
        if (text.compare(i, separator.size(), separator) == 0) {
            fields.push_back(text.substr(start, i - start));
            i += separator.size();
            start = i;
        } else {
            i += CharLength(text, i);
        }
    }
    return fields;
}

} // namespace

int FontScaleStepFor(double scale)
{
    // Compared in single precision like the levels, so a stored 8800 (0.88
    // in double is a hair above 0.88f) still snaps to its level.
    const float value = float(scale);
    for (int step = 0; step < kFontScaleStepCount - 1; ++step)
        if (value <= kScaleStepLimits[step])
            return step;
    return kFontScaleStepCount - 1;
}

int FontSizeIndexFor(int buttonHeight, float scale, int panelSizeStep, bool settingsPageMode)
{
    if (settingsPageMode)
        return 1;
    // Single precision, as the scale levels are.
    const float scaled = float(buttonHeight) * scale;
    const long long h = scaled >= 2147483647.0f ? 2147483647LL
                      : (scaled <= -2147483647.0f ? -2147483647LL : (long long)scaled);
    int k = kFontSizeCount - 1;
    for (int i = 0; i < kFontSizeCount - 1; ++i) {
        if (h <= kSizeIndexLimits[i]) {
            k = i;
            break;
        }
    }
    const int s = ClampInt(panelSizeStep, 1, 5);
    return s == 3 ? k : ClampInt(k + s - 3, 0, kFontSizeCount - 1);
}

bool IsUsableFontFace(const std::string& face)
{
    if (face.empty() || face.size() > size_t(kFontFaceMaxBytes))
        return false;
    for (size_t i = 0; i < face.size(); i += CharLength(face, i)) {
        const unsigned char c = (unsigned char)face[i];
        if (CharLength(face, i) == 1 && (c < 0x20 || c == 0x7F || IsLeadByte(c)))
            return false;
    }
    return true;
}

FontChoice::FontChoice() : face_(kDefaultFontFace)
{
    for (int& p : points_)
        p = 10;
}

FontChoice::~FontChoice()
{
    ReleaseFonts();
}

bool FontChoice::CreateFonts(const std::string& face)
{
    if (!IsUsableFontFace(face))
        return false;
    if (!CreateSystemFonts(face))
        return false;
    for (int i = 0; i < kFontSizeCount; ++i)
        points_[i] = kStandardPointSizes[i];
    face_ = face;
    return true;
}

void FontChoice::EnsureFonts()
{
    if (!HasFonts() && !CreateFonts(face_))
        CreateFonts(kDefaultFontFace);
}

void FontChoice::ReleaseFonts()
{
    ReleaseSystemFonts();
}

int FontChoice::PointSize(int index) const
{
    return index >= 0 && index < kFontSizeCount ? points_[index] : 0;
}

void FontChoice::SetScaleStep(int step)
{
    if (step < 0)
        return;
    step_ = step >= kFontScaleStepCount ? kFontScaleStepCount - 1 : step;
    scale_ = kFontScales[step_];
}

void FontChoice::SetScale(double value)
{
    SetScaleStep(FontScaleStepFor(value));
}

void* FontChoice::NormalFont(int index) const
{
    return index >= 0 && index < kFontSizeCount ? normal_[index] : nullptr;
}

void* FontChoice::BoldFont(int index) const
{
    return index >= 0 && index < kFontSizeCount ? bold_[index] : nullptr;
}

ButtonFont FontChoice::FontForButton(int buttonHeight, int panelSizeStep, bool bold) const
{
    const int index = FontSizeIndexFor(buttonHeight, scale_, panelSizeStep, settingsPageMode_);
    void* const* fonts = bold ? bold_ : normal_;
    const int* heights = bold ? boldHeight_ : normalHeight_;
    for (int i : {index, 0}) {
        if (fonts[i])
            return ButtonFont{fonts[i], heights[i]};
    }
    return ButtonFont{};
}

bool FontChoice::ReadSettingsLine(const std::string& line)
{
    const std::string header = kFontDataHeader;
    if (line.compare(0, header.size(), header) != 0)
        return false;
    const std::vector<std::string> parts = SplitAt(line, kFontDataSeparator, 4);
    if (parts.size() != 3 || parts[0] != header)
        return false;
    // A face the system's face field cannot hold is refused; the fonts keep
    // their current face, and the scale is still taken.
    if (IsUsableFontFace(parts[1]))
        CreateFonts(parts[1]);
    const int stored = ClampInt(ParseInt(parts[2], Blanks::SpacesAndTabs), kStoredScaleMin, kStoredScaleMax);
    SetScale(stored * 0.0001);
    return true;
}

std::string FontChoice::SettingsLine() const
{
    // In double, so a level just below a boundary (0.7744f is 0.77439999...)
    // is written below it and reads back as the same level.
    const long long stored = (long long)(double(scale_) * 10000.0);
    const std::string sep = kFontDataSeparator;
    return kFontDataHeader + sep + face_ + sep +
           std::to_string(ClampInt(stored, kStoredScaleMin, kStoredScaleMax)) + sep;
}

FontChoice& AppFontSelectSet()
{
    static FontChoice fonts;
    return fonts;
}
