#pragma once
// The link dialog's fields and the link they make. The dialog shows and
// edits the fields; the URL command composes the link from them.

#include <QString>
#include <QStringList>

namespace vesnor {

// The link target the editor window keeps from one link dialog to the next.
struct TLinkTarget {
  bool TargetOn = false;
  QString Target = QStringLiteral("_top");
  bool operator==(const TLinkTarget&) const = default;
};

class TURLFormLogic {
 public:
  TURLFormLogic(const QString& selected, const TLinkTarget& target)
      : Name(selected), TargetOn(target.TargetOn), Target(target.Target) {}

  static QStringList TargetChoices();

  QString Name;
  QString URL;
  QString Description;  // shown in the status bar while the mouse is over the link
  bool TargetOn = false;
  QString Target;

  TLinkTarget LinkTarget() const { return {TargetOn, Target}; }

  // The opening tag: the address, the status bar script when there is a
  // description, the target when it is ticked.
  QString Opening(int caseStyle) const;
  // Opening, Name and the closing tag.
  QString Link(int caseStyle) const;
};

}  // namespace vesnor
