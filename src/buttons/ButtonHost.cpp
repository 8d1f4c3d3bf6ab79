/*
 * Hands out the installed host, or a default one built on first use.
 */
#include "buttons/ButtonHost.h"

namespace {

ButtonHost* installed = nullptr;

} // namespace

ButtonHost& TheButtonHost()
{
    static ButtonHost defaults;
    return installed ? *installed : defaults;
}

void SetButtonHost(ButtonHost* host)
{
    installed = host;
}
