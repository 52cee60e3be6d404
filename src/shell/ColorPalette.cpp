/*
 * Holds the widget-free functions behind the colour bar. They turn a palette entry into the text
 * to insert, a click x into a cell index, an entry into a value for painting, and the colour
 * dialog's custom colour lines into a new palette.
 */
#include "shell/ColorPalette.h"

namespace vesnor {

QString ColorInsertText(const QString& entry, TColorInsertStyle style, int caseStyle) {
  const QString color = HtmlColorOrder(entry);
  QString text;
  switch (style) {
    case TColorInsertStyle::ciColorOnly:
      text = color;
      break;
    case TColorInsertStyle::ciAsBgcolor:
      text = QStringLiteral("BGCOLOR=\"#") + color + QLatin1Char('"');
      break;
    case TColorInsertStyle::ciAsColor:
      text = QStringLiteral("COLOR=\"#") + color + QLatin1Char('"');
      break;
  }
  // Any nonzero caseStyle lowercases the whole text, attribute name and hex digits alike.
  return caseStyle == 0 ? text : text.toLower();
}

std::optional<int> PaletteIndexAt(int x, int cellWidth, int count) {
  if (x < 0 || cellWidth <= 0) return std::nullopt;
  // Uses integer division; for example, x 25 with 12-pixel cells gives index 2, which with count 2
  // lies past the last cell.
  const int index = x / cellWidth;
  if (index >= count) return std::nullopt;
  return index;
}

std::optional<TColor> PaletteColor(const QString& entry) {
  bool ok = false;
  const TColor value = entry.trimmed().toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return value;
}

TAddColorResult PaletteFromCustomColors(const QStringList& customColors) {
  TAddColorResult result;
  for (const QString& line : customColors) {
    // A line without '=' gives indexOf -1, so mid(0) keeps the whole line.
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    // The comparison is exact and case-sensitive, so white written in lower case is kept.
    if (value == QLatin1String("FFFFFFFF") || value == QLatin1String("FFFFFF")) continue;
    result.Palette << value;
    result.Shown << value;
  }
  return result;
}

}  // namespace vesnor
