/*
 * Builds the "Test Preferences" dialog with one check box and one Install button per browser kind,
 * laid out in Kinds order. Initial box states and enabling come from TBrowserPreferences. Every
 * box click and every program chosen goes through SaveSection, which writes at once. OK saves once
 * more and closes only when that write succeeds; Cancel only rejects.
 */
#include "preview/BrowserForm.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SettingsDirectory.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// Must follow the enum values, since Box() uses the kind as an index into Boxes.
constexpr std::array<TBrowserKind, 3> Kinds{TBrowserKind::bkNetscape, TBrowserKind::bkExplorer, TBrowserKind::bkMosaic};

// These captions also build the object names, such as "NetscapeBox" and "InstallNetscape".
const char* BoxCaption(TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return "Netscape";
    case TBrowserKind::bkExplorer:
      return "Explorer";
    case TBrowserKind::bkMosaic:
      break;
  }
  return "Mosaic";
}

}  // namespace

TBrowserForm::TBrowserForm(TBrowserSettings& fields, TProfileFile& file, TPrompter& prompter, QWidget* parent)
    : QDialog(parent), Preferences_(fields, file), Prompter_(prompter) {
  setObjectName("BrowserForm");
  setWindowTitle(QStringLiteral("Test Preferences"));
  auto* group = new QGroupBox(QStringLiteral("Choise of Browser"), this);
  auto* grid = new QGridLayout(group);
  const TBrowserChoice choice = Preferences_.Choice();
  // Kept in Kinds order so checked[i] belongs to Boxes[i].
  const std::array<bool, 3> checked{choice.Netscape, choice.Explorer, choice.Mosaic};
  for (std::size_t i = 0; i < Kinds.size(); ++i) {
    const TBrowserKind kind = Kinds[i];
    Boxes[i] = new QCheckBox(QString::fromLatin1(BoxCaption(kind)), group);
    Boxes[i]->setObjectName(QStringLiteral("%1Box").arg(BoxCaption(kind)));
    // A kind whose path is still "None" starts disabled; installing a program enables it.
    Boxes[i]->setEnabled(Preferences_.Enabled(kind));
    Boxes[i]->setChecked(checked[i]);
    InstallButtons[i] = new QPushButton(TBrowserPreferences::InstallTitle(kind), group);
    InstallButtons[i]->setObjectName(QStringLiteral("Install%1").arg(BoxCaption(kind)));
    // Keeps Enter from pressing an Install button instead of OK.
    InstallButtons[i]->setAutoDefault(false);
    grid->addWidget(Boxes[i], int(i), 0);
    grid->addWidget(InstallButtons[i], int(i), 1);
    // clicked fires only on user clicks, not on setChecked, so InstallClick's setChecked causes no
    // second save.
    connect(Boxes[i], &QCheckBox::clicked, this, [this] { SaveSection(); });
    connect(InstallButtons[i], &QPushButton::clicked, this, [this, kind] { InstallClick(kind); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKButton = buttons->button(QDialogButtonBox::Ok);
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &TBrowserForm::OKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
  // SaveSection writes nothing until this point, because the flag starts true in its declaration.
  SavingSuppressed_ = false;
}

void TBrowserForm::InstallClick(TBrowserKind kind) {
  TFileDialogRequest request;
  request.Title = TBrowserPreferences::InstallTitle(kind);
  request.Filter = TBrowserPreferences::InstallFilter();
  request.InitialDir = Preferences_.InstallStartDir(kind);
  const QStringList chosen = Prompter_.OpenDialog(request);
  // A cancelled file dialog changes nothing.
  if (chosen.isEmpty()) return;
  Box(kind)->setEnabled(true);
  Box(kind)->setChecked(true);
  // Only the first chosen file is used; Save ticks that kind even if its box was cleared.
  SaveSection(TInstalledBrowser{kind, chosen.first()});
}

void TBrowserForm::OKClick() {
  // On a failed write the dialog stays open after the error message.
  if (SaveSection()) accept();
}

bool TBrowserForm::SaveSection(const std::optional<TInstalledBrowser>& installed) {
  // Reports success without writing while suppressed.
  if (SavingSuppressed_) return true;
  try {
    Preferences_.Save({Box(TBrowserKind::bkNetscape)->isChecked(), Box(TBrowserKind::bkExplorer)->isChecked(),
                       Box(TBrowserKind::bkMosaic)->isChecked()},
                      installed);
  } catch (const EProfileWriteError& e) {
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
  return true;
}

void ShowBrowserForm(QWidget* parent, TBrowserSettings& fields, TPrompter& prompter) {
  // The file outlives the modal dialog, which only holds references to it and to fields.
  TProfileFile file(SettingsFileName());
  TBrowserForm form(fields, file, prompter, parent);
  form.exec();
}

}  // namespace vesnor
