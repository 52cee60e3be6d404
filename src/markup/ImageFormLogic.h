#pragma once
// The image tag: as the image command writes it without the dialog, and
// from the image dialog's fields.

#include "markup/ImageSize.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vesnor {

// The tag without the dialog: the source, the size when known, and an empty
// ALT value (ImageTagCaretOffset puts the caret inside it).
QString ImageTag(const QString& source, const std::optional<TImageSize>& size, int caseStyle);
inline constexpr int ImageTagCaretOffset = -2;

class TImageFormLogic {
 public:
  TImageFormLogic(const QString& source, const std::optional<TImageSize>& size);

  static QStringList AlignChoices();

  QString File;    // the source
  QString Width;   // empty: not written
  QString Height;  // empty: not written
  QString Text;    // the ALT text; empty: not written
  QString Align;   // empty: not written
  bool HSpaceOn = false;
  int HSpace = 0;
  bool VSpaceOn = false;
  int VSpace = 0;
  bool BorderOn = false;
  int Border = 0;

  // The whole tag from the fields.
  QString Tag(int caseStyle) const;
};

}  // namespace vesnor
