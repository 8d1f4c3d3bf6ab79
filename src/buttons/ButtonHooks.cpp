/*
 * Defines the shared hook table, whose pointers all start null.
 */
#include "buttons/ButtonHooks.h"

ButtonHooks TheButtonHooks;
