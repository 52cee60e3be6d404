#pragma once
// "Test Preferences": which browser kinds preview uses and where their
// programs are. Every click on a box and every program chosen is saved at
// once through TBrowserPreferences; Cancel keeps what was saved so far.

#include "preview/BrowserPreferences.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QPushButton;

namespace vesnor {

class TPrompter;
class TProfileFile;

class TBrowserForm : public QDialog {
  Q_OBJECT
 public:
  // fields are the main window's; file is the settings file.
  TBrowserForm(TBrowserSettings& fields, TProfileFile& file, TPrompter& prompter, QWidget* parent = nullptr);

  // In the order of TBrowserKind: "Netscape", "Explorer", "Mosaic".
  std::array<QCheckBox*, 3> Boxes{};
  std::array<QPushButton*, 3> InstallButtons{};
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  QCheckBox* Box(TBrowserKind kind) const { return Boxes[std::size_t(kind)]; }
  void InstallClick(TBrowserKind kind);
  void OKClick();
  // Saves the section; false (after the message) when the file cannot be written.
  bool SaveSection(const std::optional<TInstalledBrowser>& installed = std::nullopt);

  TBrowserPreferences Preferences_;
  TPrompter& Prompter_;
  bool SavingSuppressed_ = true;
};

// Shows the dialog modally over the settings file of this run.
void ShowBrowserForm(QWidget* parent, TBrowserSettings& fields, TPrompter& prompter);

}  // namespace vesnor
