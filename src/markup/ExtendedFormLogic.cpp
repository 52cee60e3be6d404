/*
 * Holds the special-character table and turns a pressed button into the entity to insert. Press
 * records the entity and whether the right button asked for the capital; Result applies
 * CapitalEntity only in that case. The table's order fixes the layout: the dialog fills rows of 5,
 * 5, 6, 5, 6, 4 and 5 buttons from it, 36 in all.
 */
#include "markup/ExtendedFormLogic.h"

#include <QStringList>

#include <array>

namespace vesnor {

namespace {

// The buttons in rows of one accent each, then the signs.
constexpr auto Chars = std::to_array<TExtendedChar>({
    {"&agrave;", U'\u00E0'}, {"&egrave;", U'\u00E8'}, {"&igrave;", U'\u00EC'}, {"&ograve;", U'\u00F2'},
    {"&ugrave;", U'\u00F9'}, {"&aacute;", U'\u00E1'}, {"&eacute;", U'\u00E9'}, {"&iacute;", U'\u00ED'},
    {"&uacute;", U'\u00FA'}, {"&yacute;", U'\u00FD'}, {"&auml;", U'\u00E4'},   {"&euml;", U'\u00EB'},
    {"&iuml;", U'\u00EF'},   {"&ouml;", U'\u00F6'},   {"&uuml;", U'\u00FC'},   {"&yuml;", U'\u00FF'},
    {"&acirc;", U'\u00E2'},  {"&ecirc;", U'\u00EA'},  {"&icirc;", U'\u00EE'},  {"&ocirc;", U'\u00F4'},
    {"&ucirc;", U'\u00FB'},  {"&aring;", U'\u00E5'},  {"&atilde;", U'\u00E3'}, {"&otilde;", U'\u00F5'},
    {"&ntilde;", U'\u00F1'}, {"&ccedil;", U'\u00E7'}, {"&oslash;", U'\u00F8'}, {"&aelig;", U'\u00E6'},
    {"&szlig;", U'\u00DF'},  {"&thorn;", U'\u00FE'},  {"&eth;", U'\u00F0'},    {"&lt;", U'<'},
    {"&gt;", U'>'},          {"&amp;", U'&'},         {"&copy;", U'\u00A9'},   {"&reg;", U'\u00AE'},
});

}  // namespace

QString CapitalEntity(const QString& entity) {
  // HTML names these capitals differently from the rule, or has none: the
  // rule would write an unknown name, or another character's ("&Lt;" is "≪").
  static const QStringList AllUpper{QStringLiteral("&thorn;"), QStringLiteral("&eth;")};
  static const QStringList NoCapital{QStringLiteral("&szlig;"), QStringLiteral("&lt;"),   QStringLiteral("&gt;"),
                                     QStringLiteral("&amp;"),   QStringLiteral("&copy;"), QStringLiteral("&reg;")};
  if (AllUpper.contains(entity)) return entity.toUpper();
  if (NoCapital.contains(entity)) return entity;
  if (entity == QLatin1String("&aelig;")) return QStringLiteral("&AElig;");
  // Below two characters there is no letter after the ampersand to raise.
  if (entity.size() < 2) return entity;
  QString capital = entity;
  // For example "&eacute;" becomes "&Eacute;".
  capital[1] = capital[1].toUpper();
  return capital;
}

std::span<const TExtendedChar> TExtendedFormLogic::Characters() { return Chars; }

void TExtendedFormLogic::Press(std::size_t index, TPressButton button) {
  // An index past the table throws std::out_of_range from at().
  Entity = QString::fromLatin1(Chars.at(index).Entity);
  Capital = button == TPressButton::pbRight;
}

}  // namespace vesnor
