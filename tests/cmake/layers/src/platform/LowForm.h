/*
 * Declares LowForm, which returns Low() + 1, that is 2.
 */
#pragma once
int LowForm();
