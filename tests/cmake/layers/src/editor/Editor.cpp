/*
 * Editor-layer function, one above Low; EDITOR_INCLUDES_PROJECT adds a project include.
 */
#include "editor/Editor.h"

#include "platform/Low.h"
#ifdef EDITOR_INCLUDES_PROJECT
#include "project/Project.h"
#endif

int Editor() { return Low() + 1; }
