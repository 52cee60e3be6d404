#pragma once
// The letter case of composed markup. Texts are written in upper case; the
// case style decides what is lowered: everything (1), or attribute names
// only (2).

#include <QString>

namespace vesnor {

struct TTagPair {
  QString Open;
  QString Close;
  bool operator==(const TTagPair&) const = default;
};

// Both texts lower-cased entirely when caseStyle is 1, else as written.
TTagPair ApplyCase(const TTagPair& pair, int caseStyle);
QString ApplyCase(const QString& text, int caseStyle);

// A tag name (or a whole tag): lower case only when caseStyle is 1.
QString TagText(const QString& upper, int caseStyle);
// An attribute name: upper case only when caseStyle is 0.
QString AttributeText(const QString& upper, int caseStyle);

}  // namespace vesnor
