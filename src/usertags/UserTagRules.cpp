/*
 * Checks texts entered for the tag library and the user buttons against what a profile file gives
 * back unchanged. ValueRefusal holds the tests common to every value. The name and tag checks add
 * the USER.INI rules to it, and each check returns the first message that applies, or nullopt.
 */
#include "usertags/UserTagRules.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "usertags/UserTagTexts.h"

#include <utility>

namespace vesnor {

namespace {

const QString UserIni = QStringLiteral("USER.INI");

// The blanks the profile file trims from a value.
bool IsBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<QString> ValueRefusal(const QString& value, const QString& what, const QString& file, bool blanksMatter) {
  if (value.contains('\n') || value.contains('\r')) return tagtexts::HoldsLineBreak(what, file);
  // Only the two ends are tested: "a b" passes, while " ab" is refused when blanksMatter is true.
  if (blanksMatter && !value.isEmpty() && (IsBlank(value.front()) || IsBlank(value.back())))
    return tagtexts::BlankAtEnd(what, file);
  // The limit is on the size of BytesFromText's result, not on the QString's length.
  if (BytesFromText(value).size() > TProfileDocument::MaxValueLength)
    return tagtexts::TooLong(what, file, TProfileDocument::MaxValueLength);
  return std::nullopt;
}

std::optional<QString> TagNameRefusal(const QString& name) {
  // An empty name gets its own message before the general tests run.
  if (name.isEmpty()) return tagtexts::NameMissing;
  if (auto why = ValueRefusal(name, tagtexts::TheName, UserIni)) return why;
  // The comparison is exact, so "none" passes and only "None" is refused.
  if (name == UserTagNone) return tagtexts::NameIsNone;
  return std::nullopt;
}

std::optional<QString> MenuNameRefusal(const QString& name) {
  if (auto why = TagNameRefusal(name)) return why;
  // Only menu names are denied a backslash, since Section joins menu names with it; a tag's name
  // may hold one.
  if (name.contains('\\')) return tagtexts::MenuNameBackslash;
  return std::nullopt;
}

std::optional<QString> TagTextRefusal(const QString& openTag, const QString& closeTag) {
  const std::pair<QString, QString> fields[] = {{openTag, tagtexts::TheOpeningTag},
                                                {closeTag, tagtexts::TheClosingTag}};
  // The opening tag is checked in full before the closing tag, so only the first problem is
  // reported.
  for (const auto& [text, what] : fields) {
    if (auto why = ValueRefusal(text, what, UserIni)) return why;
    if (text == UserTagNone) return tagtexts::TagIsNone(what);
  }
  return std::nullopt;
}

}  // namespace vesnor
