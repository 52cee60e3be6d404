#pragma once
// The one door through which Vesnor asks the user anything: message boxes,
// text questions, file and directory pickers, colour and font dialogs.
// The program installs the Qt implementation; tests install a scripted one
// that checks every text and answers from a queue.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace vesnor {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;
inline constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
inline constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
inline constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

enum class TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7
};

// Colours travel in the platform order of the stored files: 0x00BBGGRR.
using TColor = std::uint32_t;

struct TFileDialogRequest {
  QString Title;
  QString Filter;  // "Caption|pattern;pattern|Caption|pattern"
  QString InitialDir;
  QString FileName;  // proposed name
};

struct TColorDialogRequest {
  TColor Color = 0;
  QStringList CustomColors;  // "ColorA=FFFFFF" lines, letters in palette order
  bool FullOpen = true;
};

struct TColorDialogResult {
  TColor Color = 0;
  QStringList CustomColors;  // same form as the request's
};

struct TFontSpec {
  QString Name;
  int Size = 10;
  bool operator==(const TFontSpec&) const = default;
};

struct TTextRequest {
  QString Caption;          // the question
  QString Text;             // initial text
  bool RequireText = true;  // OK only with a non-empty text
  bool Masked = false;      // typed characters show as asterisks
  QString Title;            // the window's title; empty: the question is the title
};

class TPrompter {
 public:
  virtual ~TPrompter() = default;

  // Caption empty: the caption belonging to the type ("Warning", "Error", ...,
  // the application's title for mtCustom).
  virtual TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                  const QString& caption = {}) = 0;
  // The same with the button that Enter presses named: for questions where
  // a hasty Enter must not say yes (trusting a server the program could not
  // verify). Without its own dialogs a prompter asks as MessageDlg does.
  virtual TModalResult MessageDlgDefault(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                         TMsgDlgBtn defaultButton, const QString& caption = {}) {
    (void)defaultButton;
    return MessageDlg(text, type, buttons, caption);
  }
  // One or more names; empty when cancelled.
  virtual QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) = 0;
  virtual std::optional<QString> SaveDialog(const TFileDialogRequest& request) = 0;
  virtual std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) = 0;
  virtual std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) = 0;
  virtual std::optional<TFontSpec> FontDialog(const TFontSpec& initial) = 0;
  virtual std::optional<QString> GetString(const TTextRequest& request) = 0;

  // The plain message of the original toolkit: the application's caption, one OK button.
  void ShowMessage(const QString& text) { MessageDlg(text, TMsgDlgType::mtCustom, mbOK); }
};

}  // namespace vesnor
