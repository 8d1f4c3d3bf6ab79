// Host stand-in: there is no control to measure against.
#include "util/Path.h"

std::string ShortenPath(void*, const std::string& path)
{
    return path;
}
