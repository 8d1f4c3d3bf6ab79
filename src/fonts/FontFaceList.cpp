/*
 * Decides by name alone whether a typeface belongs in the list offered to the user. A name passes
 * when it is not empty, holds no "@" and is not one of the names in a fixed exclusion string. That
 * string is searched as plain text, so the marks around its names are what make a match cover a
 * whole name. The font enumeration asks this for the families reported to it until its list is
 * full.
 */
#include "fonts/FontFaceList.h"

#include "util/Mbcs.h"

// The literals join into one long string, so a name at the end of one must still be closed by a
// mark before the next begins; without it two names would fuse and neither would be found. A
// doubled mark between names does no harm, and neighbours may share a single one. To leave out
// another family, add its exact name with a mark on both sides.
const char* const kExcludedFontFaces =
    "◆◆@System◆@Terminal◆@FixedSys◆Roman◆Script◆Modern◆Small Fonts◆MS Serif◆@Small Fonts◆WST_Czec◆"
    "◆WST_Engl◆WST_Fren◆WST_Germ◆WST_Ital◆WST_Span◆WST_Swed◆Courier◆MS Sans Serif◆Marlett◆Arial◆"
    "◆Arial CE◆Arial CYR◆Arial Greek◆Arial TUR◆Arial Baltic◆Courier New◆Courier New CE◆Courier New CYR◆"
    "◆Courier New Greek◆Courier New TUR◆Courier New Baltic◆Lucida Console◆Lucida Sans Unicode◆Times New Roman◆"
    "◆Times New Roman CE◆Times New Roman CYR◆Times New Roman Greek◆Times New Roman TUR◆Times New Roman Baltic◆"
    "◆Wingdings◆Symbol◆Verdana◆Arial Black◆Comic Sans MS◆Impact◆Georgia◆Franklin Gothic Medium◆Palatino Linotype◆"
    "◆Tahoma◆Trebuchet MS◆Webdings◆Estrangelo Edessa◆Gautami◆Latha◆Mangal◆MV Boli◆Raavi◆Shruti◆Tunga◆"
    "Sylfaen◆◆@ＭＳ ゴシック◆@ＭＳ Ｐゴシック◆@MS UI Gothic◆@ＭＳ 明朝◆@ＭＳ Ｐ明朝◆Microsoft Sans Serif◆Gulim◆@Gulim◆"
    "◆GulimChe◆@GulimChe◆Dotum◆@Dotum◆DotumChe◆@DotumChe◆Batang◆@Batang◆BatangChe◆@BatangChe◆Gungsuh◆"
    "@Gungsuh◆◆GungsuhChe◆@GungsuhChe◆SimSun◆@SimSun◆NSimSun◆@NSimSun◆SimSun-PUA◆@SimSun-PUA◆SimHei◆"
    "@SimHei◆MingLiU◆◆@MingLiU◆PMingLiU◆@PMingLiU◆Kartika◆Vrinda◆Abadi MT Condensed◆Segoe Print◆"
    "◆Arabic Transparent◆DaunPenh◆DokChampa◆Euphemia◆Vani◆Iskoola Pota◆Kalinga◆Khmer UI◆◆Lao UI◆"
    "Microsoft Himalaya◆Mongolian Baiti◆Microsoft New Tai Lue◆Nyala◆Microsoft PhagsPa◆◆Plantagenet Cherokee◆"
    "Segoe Script◆Segoe UI Semibold◆Segoe UI Light◆Segoe UI Symbol◆◆Microsoft Tai Le◆Shonar Bangla◆"
    "Microsoft Yi Baiti◆Angsana New◆Aparajita◆Cordia New◆◆Ebrima◆Gisha◆Kokila◆Leelawadee◆Microsoft Uighur◆"
    "MoolBoran◆Utsaah◆Vijaya◆Andalus◆◆Arabic Typesetting◆Simplified Arabic◆Simplified Arabic Fixed◆"
    "Sakkal Majalla◆◆Traditional Arabic◆Aharoni◆David◆FrankRuehl◆Levenim MT◆Miriam◆Miriam Fixed◆"
    "Narkisim◆◆Rod◆FangSong◆KaiTi◆AngsanaUPC◆Browallia New◆BrowalliaUPC◆CordiaUPC◆DilleniaUPC◆◆EucrosiaUPC◆"
    "FreesiaUPC◆IrisUPC◆JasmineUPC◆KodchiangUPC◆LilyUPC◆DFKai-SB◆Calibri◆◆Cambria◆Cambria Math◆Candara◆"
    "Consolas◆Constantia◆Corbel◆Gabriola◆Calibri Light◆◆Wingdings 2◆Wingdings 3◆◆Gadugi◆Javanese Text◆"
    "Leelawadee UI◆Leelawadee UI Semilight◆Malgun Gothic◆Malgun Gothic Semilight◆◆Microsoft JhengHei◆"
    "Microsoft JhengHei UI◆Microsoft JhengHei Light◆Microsoft JhengHei UI Light◆◆Microsoft YaHei◆"
    "Microsoft YaHei UI◆Microsoft YaHei Light◆Microsoft YaHei UI Light◆MingLiU -ExtB◆PMingLiU -ExtB◆"
    "◆MingLiU_HKSCS -ExtB◆MV Boli◆Myanmar Text◆Nirmala UI◆Nirmala UI Semilight◆◆Segoe MDL2 Assets◆"
    "Segoe UI◆Segoe UI Black◆Segoe UI Emoji◆Segoe UI Historic◆Segoe UI Semilight◆◆SimSun -ExtB◆Sitka Small◆"
    "Sitka Text◆Sitka Subheading◆Sitka Heading◆Sitka Display◆Sitka Banner◆◆MingLiU-ExtB◆PMingLiU-ExtB◆"
    "MingLiU_HKSCS-ExtB◆SimSun-ExtB◆◆Bahnschrift Light◆Bahnschrift SemiLight◆Bahnschrift◆Bahnschrift SemiBold◆"
    "◆Bahnschrift Light SemiCondensed◆Bahnschrift SemiLight SemiConde◆Bahnschrift SemiCondensed◆"
    "◆Bahnschrift SemiBold SemiConden◆Bahnschrift Light Condensed◆Bahnschrift SemiLight Condensed◆"
    "◆Bahnschrift Condensed◆Bahnschrift SemiBold Condensed◆Candara Light◆Corbel Light◆Ink Free◆HoloLens MDL2 Assets◆";

bool IsOfferedFontFace(const std::string& name)
{
    if (name.empty() || ContainsChar(name, '@'))
        return false;
    static const std::string excluded = kExcludedFontFaces;
    // The marks are added to the name so that only a whole entry matches: "Arial" is refused
    // through "◆Arial◆", while "Arial Nova" gives "◆Arial Nova◆", which does not occur, and is
    // offered.
    return FindInText(excluded, "◆" + name + "◆") == kNoPos;
}
