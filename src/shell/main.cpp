/*
 * Hands the command line to RunVesnor; its result is the exit code.
 */
#include "shell/Application.h"

int main(int argc, char* argv[]) { return vesnor::RunVesnor(argc, argv); }
