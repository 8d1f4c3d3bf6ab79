/*
 * Satisfies the same declaration with an empty body; buttons stay untouched.
 */
#include "panel/PanelFileDefaults.h"

void AddStandardPanelButtons(CAppDataAry&) {}
