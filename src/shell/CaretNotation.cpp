/*
 * Decodes caret notation in one pass, copying each character as it is and handling a '^' together
 * with the character that follows it.
 */
#include "shell/CaretNotation.h"

namespace vesnor {

QString Decode(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A '^' at the very end is copied as it is: "a^" stays "a^", and "^^" becomes "^".
    if (c != QLatin1Char('^') || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[++i];
    if (next == QLatin1Char('p') || next == QLatin1Char('P'))
      out += QLatin1String("\r\n");
    else if (next == QLatin1Char('t') || next == QLatin1Char('T'))
      out += QLatin1Char('\t');
    else
      out += next;
  }
  return out;
}

}  // namespace vesnor
