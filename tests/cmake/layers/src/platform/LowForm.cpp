/*
 * Widget-side platform function, one above Low, so it returns 2.
 */
#include "platform/LowForm.h"

#include "platform/Low.h"

int LowForm() { return Low() + 1; }
