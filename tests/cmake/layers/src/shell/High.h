/*
 * Declares High, which sums Editor, Project and LowForm, giving 7.
 */
#pragma once
int High();
