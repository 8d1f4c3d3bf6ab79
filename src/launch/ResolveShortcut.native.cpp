#include "launch/Resolve.h"

// The native build has no shell: no shortcut resolves.
std::string ResolveShortcut(const std::string&)
{
    return std::string();
}
