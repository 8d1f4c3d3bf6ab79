/*
 * Hands the caller's button list to StandardButtons with a fixed 20.
 */
#include "panel/PanelFileDefaults.h"

#include "buttons/BulkRegistration.h"
#include "framework/Win.h"

void AddStandardPanelButtons(CAppDataAry& buttons)
{
    StandardButtons(buttons, 20);
}
