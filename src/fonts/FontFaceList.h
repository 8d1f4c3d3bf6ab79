#pragma once
// The typefaces the standard-font dialog offers: the display's font families
// less the vertical ones ("@" names) and a built-in list of families that
// hold no Japanese, so the list offers mainly the Japanese typefaces.
#include <string>
#include <vector>

constexpr int kMaxFontFaces = 200;

// Names written between "◆" marks; a name n is left out when "◆" + n + "◆"
// occurs in it.
extern const char* const kExcludedFontFaces;

bool IsOfferedFontFace(const std::string& name);

// Windows only (FontFaceListGdi.cpp): the offered families of the display,
// enumerated on the first call and kept for the run (at most 200, each once).
const std::vector<std::string>& FontFaceNames();
