#pragma once
// What the tag library and the user buttons accept from the user. A text is
// refused when its file would not give it back as typed: a profile file keeps
// one line per entry, drops blanks at either end of a value and reads at most
// TProfileDocument::MaxValueLength bytes of it; in USER.INI "None" stands for
// a missing entry, and menu names are joined by "\" into section names.
// Each check gives the message for the user, nullopt when the text is taken.

#include <QString>

#include <optional>

namespace vesnor {

// The value that stands for a missing entry in USER.INI.
inline const QString UserTagNone = QStringLiteral("None");

// Whether file could keep value as typed. Blanks at the ends of a hint
// matter to nobody; a tag's or a name's do.
std::optional<QString> ValueRefusal(const QString& value, const QString& what, const QString& file,
                                    bool blanksMatter = true);

// A new or renamed menu's name, apart from its place in the tree.
std::optional<QString> MenuNameRefusal(const QString& name);
std::optional<QString> TagNameRefusal(const QString& name);
// The opening and closing strings of a tag in USER.INI.
std::optional<QString> TagTextRefusal(const QString& openTag, const QString& closeTag);

}  // namespace vesnor
