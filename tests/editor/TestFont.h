#pragma once
// The fixed-pitch font the editor's widget tests measure with: every
// character has the same width, so columns translate to pixels exactly.

#include <QFont>

namespace vesnor::test {

inline QFont FixedFont(int pixelSize = 14) {
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace vesnor::test
