/*
 * Keeps the hint and tag pair of each of the four user buttons: the built-in defaults, the twelve
 * numbered keys of section "UserDefined", the mapping between a button's index and its object
 * name, and the dialog's OK. ReadUserDefined starts from DefaultUserButtons, so each missing key
 * keeps its own default. ApplyUserButton finds the button by name, checks the fields against what
 * VESNOR.INI can keep, and only then changes the array.
 */
#include "usertags/UserButtons.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "usertags/UserTagRules.h"
#include "usertags/UserTagTexts.h"

namespace vesnor {

namespace {

constexpr char kUserDefined[] = "UserDefined";
constexpr char kHint[] = "Hint";
constexpr char kOpenTag[] = "OpenTag";
constexpr char kCloseTag[] = "CloseTag";
const QString ButtonPrefix = QStringLiteral("UserButton");
const QString SettingsIni = QStringLiteral("VESNOR.INI");

// Builds keys such as "Hint1" or "CloseTag4" from the 1-based button number.
QString Numbered(const char* key, int i) { return QString::fromLatin1(key) + QString::number(i); }

// The first refusal wins, in the order hint, opening tag, closing tag. The hint passes
// blanksMatter false, so blanks at its ends are accepted; both tags keep the default true.
std::optional<QString> FieldsRefusal(const TUserButtonSetting& fields) {
  if (auto why = ValueRefusal(fields.Hint, tagtexts::TheHint, SettingsIni, false)) return why;
  if (auto why = ValueRefusal(fields.OpenTag, tagtexts::TheOpeningTag, SettingsIni)) return why;
  return ValueRefusal(fields.CloseTag, tagtexts::TheClosingTag, SettingsIni);
}

}  // namespace

TUserButtonSettings DefaultUserButtons() {
  const QString suffix = QStringLiteral(", click right to customize");
  // Four entries, one per UserButtonCount; the last has an empty closing tag.
  return {{
      {QStringLiteral("Preformatted") + suffix, QStringLiteral("<PRE>"), QStringLiteral("</PRE>")},
      {QStringLiteral("Definition list") + suffix, QStringLiteral("<DL><DT>"), QStringLiteral("<DD></DL>")},
      {QStringLiteral("Bad taste") + suffix, QStringLiteral("<BLINK>"), QStringLiteral("</BLINK>")},
      {QStringLiteral("Link attribute: mouse-over event") + suffix,
       QStringLiteral("onMouseOver=\"window.status='Vesnor says hello!'; return true\""), QString()},
  }};
}

TUserButtonSettings ReadUserDefined(const TProfileDocument& file) {
  TUserButtonSettings buttons = DefaultUserButtons();
  // Keys are 1-based and the array 0-based, so i = 1 reads "Hint1" into buttons[0].
  for (int i = 1; i <= UserButtonCount; ++i) {
    TUserButtonSetting& b = buttons[std::size_t(i - 1)];
    b.Hint = file.ReadString(kUserDefined, Numbered(kHint, i), b.Hint);
    b.OpenTag = file.ReadString(kUserDefined, Numbered(kOpenTag, i), b.OpenTag);
    b.CloseTag = file.ReadString(kUserDefined, Numbered(kCloseTag, i), b.CloseTag);
  }
  return buttons;
}

void WriteUserDefined(TProfileDocument& file, const TUserButtonSettings& buttons) {
  for (int i = 1; i <= UserButtonCount; ++i) {
    const TUserButtonSetting& b = buttons[std::size_t(i - 1)];
    file.WriteString(kUserDefined, Numbered(kHint, i), b.Hint);
    file.WriteString(kUserDefined, Numbered(kOpenTag, i), b.OpenTag);
    file.WriteString(kUserDefined, Numbered(kCloseTag, i), b.CloseTag);
  }
}

// Index 0 gives "UserButton1", matching the 1-based profile keys.
QString UserButtonName(int index) { return ButtonPrefix + QString::number(index + 1); }

// Exact comparison against the four names, so a name that differs in letter case gives nullopt.
std::optional<int> UserButtonIndex(const QString& name) {
  for (int i = 0; i < UserButtonCount; ++i)
    if (name == UserButtonName(i)) return i;
  return std::nullopt;
}

bool ApplyUserButton(TUserButtonSettings& buttons, const QString& buttonName, const TUserButtonSetting& fields,
                     TPrompter& prompter) {
  const std::optional<int> index = UserButtonIndex(buttonName);
  if (!index) return false;
  // Checked before anything is assigned, so a refusal leaves every button unchanged; the message
  // is shown here and the caller sees only false.
  if (auto why = FieldsRefusal(fields)) {
    prompter.MessageDlg(*why, TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  // All three fields of the one button are replaced together.
  buttons[std::size_t(*index)] = fields;
  return true;
}

}  // namespace vesnor
