/*
 * Bottom-layer function returning 1. Two macros add includes from other layers.
 */
#include "platform/Low.h"

#ifdef LOW_INCLUDES_HIGH
#include "shell/High.h"
#endif
#ifdef CORE_INCLUDES_WIDGETS
#include "platform/LowForm.h"
#endif

int Low() { return 1; }
