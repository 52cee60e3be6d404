/*
 * Expands caret escapes in tag texts in a single pass: each "^" consumes the next character, so
 * "^^p" gives "^p", "^tA" gives a tab and "A", and "x^" keeps its final caret.
 */
#include "markup/CaretNotation.h"

namespace vesnor {

QString LineBreak(TLineEnd lineEnd) {
  const std::string_view text = LineEndText(lineEnd);
  return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString Decode(const QString& text, TLineEnd lineEnd) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('^') || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == QLatin1Char('p') || next == QLatin1Char('P'))
      out += LineBreak(lineEnd);
    else if (next == QLatin1Char('t') || next == QLatin1Char('T'))
      out += QLatin1Char('\t');
    else
      out += next;
  }
  return out;
}

}  // namespace vesnor
