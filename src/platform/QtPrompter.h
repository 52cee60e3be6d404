#pragma once

#include "platform/Prompter.h"

#include <functional>

class QWidget;

namespace vesnor {

// Shows real Qt dialogs, modal to the given parent.
class TQtPrompter : public TPrompter {
 public:
  explicit TQtPrompter(QWidget* parent = nullptr) : Parent_(parent) {}
  void SetParent(QWidget* parent) { Parent_ = parent; }

  // The program's own directory picker, shown by SelectDirectory in place
  // of the toolkit's directory dialog.
  using TDirectoryPicker = std::function<std::optional<QString>(TPrompter& prompter, QWidget* parent,
                                                                const QString& caption, const QString& startDir)>;
  void SetDirectoryPicker(TDirectoryPicker picker) { DirectoryPicker_ = std::move(picker); }

  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override;
  TModalResult MessageDlgDefault(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                 TMsgDlgBtn defaultButton, const QString& caption = {}) override;
  QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) override;
  std::optional<QString> SaveDialog(const TFileDialogRequest& request) override;
  std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) override;
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) override;
  std::optional<TFontSpec> FontDialog(const TFontSpec& initial) override;
  std::optional<QString> GetString(const TTextRequest& request) override;

  // "Caption|*.htm;*.html|..." as Qt's "Caption (*.htm *.html);;...", each
  // pattern matching in any letter case (".GIF" as ".gif"), as file names
  // did where these filters come from; file dialogs match case-sensitively
  // on some desktops.
  static QString QtFilter(const QString& filter);
  // "*.gif" -> "*.[gG][iI][fF]".
  static QString AnyCasePattern(const QString& pattern);

 private:
  QWidget* Parent_;
  TDirectoryPicker DirectoryPicker_;
};

}  // namespace vesnor
