/*
 * Project-layer function built on Low, returning 1 + 2 = 3.
 */
#include "project/Project.h"

#include "platform/Low.h"

int Project() { return Low() + 2; }
