/*
 * Declares Editor, which returns Low() + 1, that is 2.
 */
#pragma once
int Editor();
