#pragma once
// The standard font set: one typeface in seven sizes, normal and bold, from
// which every button caption of every panel and free button is drawn, and
// the global size scale the user sets. Portable: font handles are opaque
// (HFONT in the Windows build); only creating and releasing them needs the
// system.
#include <string>

constexpr int kFontSizeCount = 7;
constexpr int kFontScaleStepCount = 7;
constexpr int kDefaultFontScaleStep = 3;
constexpr int kStandardPointSizes[kFontSizeCount] = {9, 10, 12, 14, 18, 24, 36};
// The system's face field holds 32 characters with its terminator; a longer
// name from a file is refused rather than cut.
constexpr int kFontFaceMaxBytes = 31;
constexpr int kStoredScaleMin = 5000, kStoredScaleMax = 15000;

extern const char* const kDefaultFontFace;        // "メイリオ"
extern const char* const kFontDataHeader;         // "[AppDefFontData]"
extern const char* const kFontDataSeparator;      // ":;|@|;:"
extern const float kFontScales[kFontScaleStepCount];
extern const char* const kFontScaleCaptions[kFontScaleStepCount];

// The scale level a value snaps to (0 ... 6).
int FontScaleStepFor(double scale);
// Size index 0 ... 6 for a button of the given height: the height times the
// scale picks a size, the panel's size step (1 ... 5, 3 normal) moves it,
// and while the settings pages paint their small grids it is always 1.
int FontSizeIndexFor(int buttonHeight, float scale, int panelSizeStep, bool settingsPageMode);
// A face name the system can take: 1 ... 31 bytes, no control character.
bool IsUsableFontFace(const std::string& face);

struct ButtonFont {
    void* font = nullptr;   // HFONT; owned by the font set
    int height = 0;         // character height in pixels
};

class FontChoice {
public:
    FontChoice();
    ~FontChoice();
    FontChoice(const FontChoice&) = delete;
    FontChoice& operator=(const FontChoice&) = delete;

    // Creates the 14 fonts of the face (old ones released first). Refuses an
    // unusable face name, keeping the current fonts and face.
    bool CreateFonts(const std::string& face);
    // Creates fonts with the current face when none exist yet.
    void EnsureFonts();
    void ReleaseFonts();
    bool HasFonts() const { return normal_[0] != nullptr; }

    const std::string& FaceName() const { return face_; }
    int PointSize(int index) const;    // 10 until the fonts exist
    float Scale() const { return scale_; }
    int ScaleStep() const { return step_; }
    void SetScaleStep(int step);       // above 6 counts as 6; negative ignored
    void SetScale(double value);       // snapped to a level

    ButtonFont FontForButton(int buttonHeight, int panelSizeStep, bool bold) const;
    void* NormalFont(int index) const;
    void* BoldFont(int index) const;

    void SetSettingsPageMode(bool on) { settingsPageMode_ = on; }
    bool SettingsPageMode() const { return settingsPageMode_; }

    // Line 3 of the settings file. Reading creates the fonts of the stored
    // face and sets the stored scale; a line of another form changes
    // nothing and answers false.
    bool ReadSettingsLine(const std::string& line);
    std::string SettingsLine() const;

private:
    // The system part (CreateFonts/ReleaseFonts) lives in FontSelectSetGdi.
    bool CreateSystemFonts(const std::string& face);
    void ReleaseSystemFonts();

    std::string face_;
    void* normal_[kFontSizeCount] = {};
    void* bold_[kFontSizeCount] = {};
    int normalHeight_[kFontSizeCount] = {};
    int boldHeight_[kFontSizeCount] = {};
    int points_[kFontSizeCount];
    float scale_ = 1.0f;
    int step_ = kDefaultFontScaleStep;
    bool settingsPageMode_ = false;
};

// The application's standard font set.
FontChoice& AppFontSelectSet();
