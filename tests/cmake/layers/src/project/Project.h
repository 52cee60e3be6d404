/*
 * Declares Project, which returns Low() + 2, that is 3.
 */
#pragma once
int Project();
