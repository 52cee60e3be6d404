#pragma once
// Where the program's own files lie. It runs from its build tree (recognised
// by the CMake cache beside it), from a folder of its own, or installed: the
// program in bin/, its data under share/vesnor/.

#include <QString>

namespace vesnor {

// The running program's directory, without a trailing "/"; empty before the
// application object exists.
QString ProgramDirectory();

// Whether the program in programDir runs from the tree it was built in.
bool IsBuildTree(const QString& programDir);

// The manual that Help Index shows: help/manual.htm beside the program (the
// build tree, a folder of its own), else the installed one found relative to
// the program. Beside the program when neither is there, so that the missing
// file is named where a program that is not installed looks for it.
QString HelpManualFile(const QString& programDir);
QString HelpManualFile();

}  // namespace vesnor
