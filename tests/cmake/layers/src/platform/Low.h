/*
 * Declares Low, the bottom layer's function, which returns 1.
 */
#pragma once
int Low();
