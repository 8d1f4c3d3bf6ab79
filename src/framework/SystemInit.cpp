/*
 * Starts OLE and the common controls on demand and remembers the outcome in globals, so a repeated
 * call costs one test.
 */
#include "framework/SystemInit.h"

#include <commctrl.h>
#include <ole2.h>

namespace fw {

namespace {

enum class State { NotTried, Started, Failed };
State ole = State::NotTried;
bool commonControls = false;

} // namespace

bool EnsureOle()
{
    // A failure is remembered too: OleInitialize is not tried again until EndOle resets the state.
    if (ole == State::NotTried)
        ole = SUCCEEDED(::OleInitialize(nullptr)) ? State::Started : State::Failed;
    return ole == State::Started;
}

void EndOle()
{
    if (ole == State::Started)
        ::OleUninitialize();
    ole = State::NotTried;
}

void EnsureCommonControls()
{
    if (commonControls)
        return;
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    commonControls = ::InitCommonControlsEx(&controls) != FALSE;
}

} // namespace fw
