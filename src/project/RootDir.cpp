/*
 * Conversions of the project object between full names, root-relative names, link texts and site
 * addresses, built on the path helpers. RootDir and WWW are inherited state. StripRoot and
 * MakeLink report problems through the prompter instead of failing.
 */
#include "project/RootDir.h"

#include "platform/Prompter.h"
#include "project/ProjectPaths.h"

namespace vesnor {

bool TRootDir::StripRoot(QString& fileName) {
  if (InRoot(fileName) > 0) {
    fileName = RootRelative(fileName);
    return true;
  }
  Prompter_.MessageDlg(QStringLiteral("Not in the Project Root Directory!"), TMsgDlgType::mtError, mbOK);
  return false;
}

// An empty RootDir makes every name count as outside, so this returns 0 when no root is set.
int TRootDir::InRoot(const QString& fileName) const { return UnderRoot(RootDir, fileName) ? 1 : 0; }

QString TRootDir::RootRelative(const QString& fileName) const { return SplitRoot(RootDir, fileName); }

QString TRootDir::MakeLink(const QString& target, const QString& document) {
  const QString absolute = FileUrl(target);
  // Each failed check below shows its message and returns the target's file address in place of a
  // relative link.
  if (document.isEmpty()) {
    Prompter_.MessageDlg(QStringLiteral("The file has not been saved yet. The relative path can not be determined."),
                         TMsgDlgType::mtInformation, mbOK);
    return absolute;
  }
  if (InRoot(document) == 0) {
    Prompter_.MessageDlg(QStringLiteral("Hey, this is not a real project file!\nRoot  : ") + RootDir +
                             QStringLiteral("\nImage : ") + document,
                         TMsgDlgType::mtError, mbOK);
    return absolute;
  }
  if (InRoot(target) == 0) {
    Prompter_.MessageDlg(QStringLiteral("Imagefile is not in the root"), TMsgDlgType::mtInformation, mbOK);
    return absolute;
  }
  const QString targetRel = RootRelative(target);
  // Example: with root "/r/", document "/r/a/b/p.htm" and target "/r/c.gif", the result is
  // "..\..\c.gif". With WWW set, that becomes the site base followed by "c.gif".
  QString link = RelativePath(RootRelative(document), targetRel);
  // Two or more levels up: with a web address the link goes absolute, as
  // users of this program have come to expect; without one the relative
  // link is sound and stays.
  if (link.startsWith(QStringLiteral("..\\..\\")) && !WWW.isEmpty()) {
    Prompter_.MessageDlg(QStringLiteral("Going to absolute to please the Unix challenged browser MSIE."),
                         TMsgDlgType::mtWarning, mbOK);
    link = SiteBase(WWW) + targetRel;
  }
  // Both the relative form and the site form still carry the backslashes of root-relative names
  // here, and the link text uses slashes.
  return ToSlashes(link);
}

QString TRootDir::ResolveRelative(const QString& link, const QString& baseFile) const {
  return ResolveRelativeLink(link, baseFile);
}

QString TRootDir::WebAddress(const QString& fileName) const {
  return InRoot(fileName) > 0 ? SiteBase(WWW) + ToSlashes(RootRelative(fileName)) : fileName;
}

}  // namespace vesnor
