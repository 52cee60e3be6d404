#pragma once
// The project object: TProjectManager plus the conversions between full file
// names, root-relative names, relative links and web addresses.

#include "project/ProjectManager.h"

namespace vesnor {

class TRootDir : public TProjectManager {
 public:
  using TProjectManager::TProjectManager;

  // A full name under the root becomes root-relative (backslash form) and the
  // result is true; otherwise an error is shown, the name stays, false.
  bool StripRoot(QString& fileName);
  // 1 when fileName lies under RootDir (case ignored), else 0.
  int InRoot(const QString& fileName) const;
  // The root-relative name of a full name under the root (check InRoot first).
  QString RootRelative(const QString& fileName) const;
  // Link text from the document to the target file (both full names).
  QString MakeLink(const QString& target, const QString& document);
  // Full path of a relative link written in baseFile.
  QString ResolveRelative(const QString& link, const QString& baseFile) const;
  // The site's URL of a file under the root; other names unchanged.
  QString WebAddress(const QString& fileName) const;
};

}  // namespace vesnor
