/*
 * Top-layer function using editor, project and platform: 2 + 3 + 2 = 7.
 */
#include "shell/High.h"

#include "editor/Editor.h"
#include "platform/LowForm.h"
#include "project/Project.h"

int High() { return Editor() + Project() + LowForm(); }
