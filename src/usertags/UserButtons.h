#pragma once
// The four user buttons of the main window: each a hint and a tag pair, kept
// in section "UserDefined" of VESNOR.INI, and what the user button dialog
// does with its fields on OK.

#include <QString>

#include <array>
#include <optional>

namespace vesnor {

class TPrompter;
class TProfileDocument;

// One of the four user buttons: its hint and the tag pair it inserts.
struct TUserButtonSetting {
  QString Hint;
  QString OpenTag;
  QString CloseTag;
  bool operator==(const TUserButtonSetting&) const = default;
};

inline constexpr int UserButtonCount = 4;
using TUserButtonSettings = std::array<TUserButtonSetting, UserButtonCount>;
TUserButtonSettings DefaultUserButtons();

// "Hint", "OpenTag" and "CloseTag" followed by 1..4; a missing key keeps the default.
TUserButtonSettings ReadUserDefined(const TProfileDocument& file);
// All twelve keys, button by button. The caller saves the file.
void WriteUserDefined(TProfileDocument& file, const TUserButtonSettings& buttons);

// "UserButton1".."UserButton4" for 0..3, and back.
QString UserButtonName(int index);
std::optional<int> UserButtonIndex(const QString& name);

// The dialog's OK: the button named buttonName gets the fields, the others
// stay as they are. A field VESNOR.INI could not keep as typed is refused
// with a message; false then, and when no button has that name.
bool ApplyUserButton(TUserButtonSettings& buttons, const QString& buttonName, const TUserButtonSetting& fields,
                     TPrompter& prompter);

}  // namespace vesnor
