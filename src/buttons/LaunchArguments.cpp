/*
 * Wraps a document name in quotes so that it reaches a program as one argument; a quote or control
 * character in it is refused.
 */
#include "buttons/LaunchArguments.h"

#include "util/Mbcs.h"

namespace launch {

bool DocumentArgument(const std::string& document, std::string* out)
{
    if (document.empty()) {
        out->clear();
        return true;
    }
    size_t trailingBackslashes = 0;
    for (size_t i = 0; i < document.size(); ++i) {
        unsigned char c = (unsigned char)document[i];
        // A trail byte can have the value of a backslash, so the pair is skipped whole.
        if (CharLength(document, i) == 2) {
            ++i;
            trailingBackslashes = 0;
            continue;
        }
        if (c == '"' || c < 0x20)
            return false;
        trailingBackslashes = (c == '\\') ? trailingBackslashes + 1 : 0;
    }
    std::string quoted;
    quoted.reserve(document.size() + trailingBackslashes + 2);
    quoted += '"';
    quoted += document;
    quoted.append(trailingBackslashes, '\\');
    quoted += '"';
    *out = quoted;
    return true;
}

} // namespace launch
