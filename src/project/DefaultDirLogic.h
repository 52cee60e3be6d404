#pragma once
// The directory picker's logic ("Default Directories"): where its tree
// starts, the chosen path its label shows, and MakeDir. The window shows a
// directory tree from StartingPoints(), tells Choose() what the user selects
// and shows Path(); OK hands Path() to its caller.

#include <QString>
#include <QStringList>

namespace vesnor {

class TPrompter;

class TDefaultDirLogic {
 public:
  // Starts at startDir, or at the nearest directory above it that exists,
  // or at the user's home folder.
  TDefaultDirLogic(TPrompter& prompter, const QString& startDir);

  // The tops of the tree, in place of a drive list: the file system's root
  // and the user's home folder.
  static QStringList StartingPoints();

  // The chosen directory, a full path without a "/" at its end ("/" for the root).
  const QString& Path() const { return Path_; }
  void Choose(const QString& dir);

  // Asks a name and makes that directory below the chosen one, which it then
  // becomes; a directory of that name already there is chosen as it is.
  // False when the question was cancelled or the directory could not be
  // made ("Unexpected error.").
  bool MakeDir();

 private:
  TPrompter& Prompter_;
  QString Path_;
};

}  // namespace vesnor
