#pragma once
// The command each markup command is in the table (MarkupCommandId).

#include "markup/MarkupCommandTable.h"
