#pragma once
// File-name arithmetic of a project, without any project state.
//
// Two forms of a name meet here. Full paths are the system's ("/" separated).
// Names relative to the project root keep the backslash form ("sub\page.htm")
// wherever they are stored or computed, so stored lists and links read the same
// on every system. JoinRoot and SplitRoot are the only places where the two
// forms are converted into each other.

#include <QString>

namespace vesnor {

// S with every backslash replaced by a slash.
QString ToSlashes(const QString& s);

// The root directory as used for joining: empty for an empty root, else the
// root with exactly one trailing "/".
QString RootDirOf(const QString& root);

// Whether fullName lies below rootDir (which ends in "/"). Letter case is
// ignored: the question is only whether the name is under the root.
bool UnderRoot(const QString& rootDir, const QString& fullName);

// rootDir + rel, the backslashes of rel turned into "/" (a leading one dropped).
QString JoinRoot(const QString& rootDir, const QString& rel);

// The part of fullName after rootDir, in the backslash form. Only meaningful
// when UnderRoot(rootDir, fullName).
QString SplitRoot(const QString& rootDir, const QString& fullName);

// The relative path from the file From to the file To, both root-relative in
// the backslash form: "..\" once for every directory level From lies below the
// part the two names share. Letter case is kept and compared exactly.
QString RelativePath(const QString& from, const QString& to);

// The full path a relative link (slash or backslash separated) written in
// baseFile stands for. Each "." segment stays, each ".." goes one level up;
// a segment of n dots goes n - 1 levels up, so links written with the old
// three-dot form still resolve.
QString ResolveRelativeLink(const QString& link, const QString& baseFile);

// How the project manager shows a directory below the root: "Project_Root:\"
// followed by the root-relative path (the prefix alone for the root itself).
QString ProjectRootText(const QString& rel);
// The root-relative path of such a text. A text without the prefix (a value
// written by hand) is taken as the path itself rather than losing its start.
QString FromProjectRootText(const QString& text);

// "file:///" address of a full path.
QString FileUrl(const QString& fullName);

// www when it ends in "/", else www + "/".
QString SiteBase(const QString& www);

}  // namespace vesnor
