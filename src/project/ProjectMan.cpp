/*
 * Builds the project manager dialog, whose widgets only show state and pass input on. Every edit,
 * click and choice goes to TProjectManLogic, and Refresh then redraws the whole dialog from the
 * logic's names, shown index and edits. Refreshing_ and the signal blockers keep that redraw from
 * feeding changes back into the logic. eventFilter turns typing in the project list, double clicks
 * and left clicks into rename, picker and colour actions. The constructor opens the logic before
 * the first Refresh, and Closed_ makes sure Logic_.Close runs only once.
 */
#include "project/ProjectMan.h"

#include "editor/FrameContext.h"
#include "platform/ByteText.h"
#include "project/ProjectTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vesnor {

namespace texts = projecttexts;

namespace {

// Colours are stored as 0x00BBGGRR.
QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// One caption per StyleColors entry, in the same order; check box i sends StyleColors[i].
constexpr std::array<const char*, StyleColorCount> OverrideCaptions = {
    "Override background", "Override text", "Override link", "Override active link", "Override visited link"};
// Four samples for the four colours after the background: sample i shows and picks StyleColors[i +
// 1].
constexpr std::array<const char*, 4> SampleTexts = {"Normal text", "Unvisited link", "Active link", "Visited link"};

// Keys that move through the dialog or the list rather than rename.
bool IsNavigationKey(int key) {
  // eventFilter lets these keys reach the list. Any other key without Alt starts a rename.
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Alt:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Space:
      return true;
    default:
      return false;
  }
}

void SetText(QLineEdit* edit, const QString& text) {
  // Setting only a changed text keeps the cursor and selection of the edit being typed in. This
  // matters because Refresh runs after every keystroke, and setText moves the cursor.
  if (edit->text() != text) edit->setText(text);
}

}  // namespace

TProjectMan::TProjectMan(TRootDir& project, TPrompter& prompter, QWidget* parent)
    : QDialog(parent), Logic_(project, prompter) {
  setObjectName(QStringLiteral("ProjectMan"));
  setWindowTitle(texts::ProjectManagerCaption);

  ProjectList = new QComboBox(this);
  ProjectList->setObjectName(QStringLiteral("ProjectList"));
  ProjectList->setMinimumContentsLength(24);
  // Through eventFilter, a double click or a typed key on the list starts a rename.
  ProjectList->installEventFilter(this);
  NewButton = new QPushButton(tr("&New"), this);
  NewButton->setObjectName(QStringLiteral("NewButton"));
  RenameButton = new QPushButton(tr("&Rename"), this);
  RenameButton->setObjectName(QStringLiteral("RenameButton"));
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(tr("Current Project:"), this), 0, 0);
  top->addWidget(ProjectList, 1, 0);
  top->addWidget(NewButton, 1, 1);
  top->addWidget(RenameButton, 1, 2);
  top->setColumnStretch(0, 1);

  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->addTab(RootPage(), texts::PageTitles[0]);
  Pages->addTab(FtpPage(), texts::PageTitles[1]);
  Pages->addTab(StylePage(), texts::PageTitles[2]);
  Pages->addTab(AdvancedPage(), texts::PageTitles[3]);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKButton = buttons->button(QDialogButtonBox::Ok);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Pages, 1);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &TProjectMan::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TProjectMan::reject);
  connect(NewButton, &QPushButton::clicked, this, [this] { Run(&TProjectManLogic::New); });
  connect(RenameButton, &QPushButton::clicked, this, [this] { Run(&TProjectManLogic::Rename); });
  // activated fires only for the user's choices, not for the setCurrentIndex calls in Refresh.
  connect(ProjectList, &QComboBox::activated, this, &TProjectMan::ListChosen);

  // Open loads the logic's state before the first Refresh draws it.
  Logic_.Open();
  Refresh();
}

// ---------------------------------------------------------------- the pages

QLineEdit* TProjectMan::TextEdit(TProjectEdit edit) {
  auto* line = new QLineEdit(this);
  // textEdited fires only for the user's typing, not for setText, so Refresh never comes back
  // through here.
  connect(line, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
    Logic_.SetText(edit, text);
    Refresh();
  });
  return line;
}

// The picker runs both from the "..." button and, through Clicks_ and eventFilter, from a left
// click on the read-only edit.
QWidget* TProjectMan::ChoosingEdit(QLineEdit*& edit, const char* name, std::function<void()> choose) {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  edit = new QLineEdit(box);
  edit->setObjectName(QString::fromLatin1(name));
  // The text is chosen, not typed: a click opens the picker.
  edit->setReadOnly(true);
  edit->installEventFilter(this);
  auto* button = new QToolButton(box);
  button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
  button->setText(QStringLiteral("..."));
  button->setToolTip(tr("Choose"));
  row->addWidget(edit, 1);
  row->addWidget(button);
  Clicks_[edit] = choose;
  connect(button, &QToolButton::clicked, this, choose);
  return box;
}

QWidget* TProjectMan::RootPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  form->addRow(tr("Project Root Directory:"), ChoosingEdit(RootEdit, "RootEdit", [this] { ChooseRoot(); }));
  EmailEdit = TextEdit(TProjectEdit::peEmail);
  EmailEdit->setObjectName(QStringLiteral("EmailEdit"));
  EmailEdit->setToolTip(tr("Will be used for the email tag"));
  EmailEdit->setPlaceholderText(tr("Will be used for the email tag"));
  form->addRow(tr("Project E-mail Adress:"), EmailEdit);
  return page;
}

QWidget* TProjectMan::FtpPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  LoginEdit = TextEdit(TProjectEdit::peLoginName);
  LoginEdit->setObjectName(QStringLiteral("LoginEdit"));
  PasswordEdit = TextEdit(TProjectEdit::pePassword);
  PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
  PasswordEdit->setEchoMode(QLineEdit::Password);
  FTPAddressEdit = TextEdit(TProjectEdit::peFTPAddress);
  FTPAddressEdit->setObjectName(QStringLiteral("FTPAddressEdit"));
  FTPDirectoryEdit = TextEdit(TProjectEdit::peFTPDirectory);
  FTPDirectoryEdit->setObjectName(QStringLiteral("FTPDirectoryEdit"));
  form->addRow(tr("FTP Login Name:"), LoginEdit);
  form->addRow(tr("FTP Password:"), PasswordEdit);
  form->addRow(tr("FTP Address:"), FTPAddressEdit);
  form->addRow(tr("FTP Directory:"), FTPDirectoryEdit);

  ProtocolBox = new QComboBox(page);
  ProtocolBox->setObjectName(QStringLiteral("ProtocolBox"));
  // The box index is cast to TUploadProtocol, and the protocol is cast back to an index in
  // Refresh. This only works if the names stand in that enum's order.
  ProtocolBox->addItems(ProtocolNames());
  PortBox = new QSpinBox(page);
  PortBox->setObjectName(QStringLiteral("PortBox"));
  PortBox->setRange(1, 65535);
  auto* connection = new QHBoxLayout;
  connection->addWidget(ProtocolBox);
  connection->addSpacing(12);
  connection->addWidget(new QLabel(tr("Port:"), page));
  connection->addWidget(PortBox);
  connection->addStretch(1);
  form->addRow(tr("Protocol:"), connection);
  PassiveBox = new QCheckBox(texts::PassiveMode, page);
  PassiveBox->setObjectName(QStringLiteral("PassiveBox"));
  form->addRow(QString(), PassiveBox);

  connect(ProtocolBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Changes made while Refresh runs are not sent back. Index -1 means the box has no current
    // item.
    if (Refreshing_ || index < 0) return;
    Logic_.SetProtocol(TUploadProtocol(index));
    Refresh();
  });
  connect(PortBox, &QSpinBox::valueChanged, this, [this](int port) {
    if (Refreshing_) return;
    Logic_.SetPort(quint16(port));
    Refresh();
  });
  // clicked comes only from the user, so setChecked in Refresh does not loop back here.
  connect(PassiveBox, &QCheckBox::clicked, this, [this](bool on) {
    Logic_.SetPassive(on);
    Refresh();
  });
  return page;
}

QWidget* TProjectMan::StylePage() {
  auto* page = new QWidget(this);
  auto* layout = new QHBoxLayout(page);

  Preview = new QFrame(page);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setFrameShape(QFrame::StyledPanel);
  // With autoFillBackground the frame paints its palette's Window colour, which is the background
  // this page previews.
  Preview->setAutoFillBackground(true);
  Preview->setMinimumWidth(150);
  // The background has no sample label. A double click on the frame picks it, in eventFilter.
  Preview->installEventFilter(this);
  auto* samples = new QVBoxLayout(Preview);
  for (std::size_t i = 0; i < Samples.size(); ++i) {
    Samples[i] = new QLabel(tr(SampleTexts[i]), Preview);
    Samples[i]->setObjectName(QStringLiteral("Sample%1").arg(i + 1));
    Samples[i]->setCursor(Qt::PointingHandCursor);
    // A left click on a sample picks that sample's colour, in eventFilter.
    Samples[i]->installEventFilter(this);
    samples->addWidget(Samples[i]);
  }
  samples->addStretch(1);
  layout->addWidget(Preview, 1);

  auto* boxes = new QVBoxLayout;
  for (std::size_t i = 0; i < StyleColorCount; ++i) {
    Overrides[i] = new QCheckBox(tr(OverrideCaptions[i]), page);
    Overrides[i]->setObjectName(QStringLiteral("Override%1").arg(i + 1));
    const TStyleColor which = StyleColors[i];
    connect(Overrides[i], &QCheckBox::clicked, this, [this, which](bool checked) {
      Logic_.OverrideClick(which, checked);
      Refresh();
    });
    boxes->addWidget(Overrides[i]);
  }
  UseImageBox = new QCheckBox(tr("Use image:"), page);
  UseImageBox->setObjectName(QStringLiteral("UseImageBox"));
  connect(UseImageBox, &QCheckBox::clicked, this, [this](bool checked) {
    Logic_.UseImageClick(checked);
    Refresh();
  });
  boxes->addWidget(UseImageBox);
  boxes->addWidget(ChoosingEdit(ImageEdit, "ImageEdit", [this] { ChooseImage(); }));
  boxes->addStretch(1);
  layout->addLayout(boxes, 1);
  return page;
}

QWidget* TProjectMan::AdvancedPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  form->addRow(tr("Default HTML Directory:"), ChoosingEdit(HTMLEdit, "HTMLEdit", [this] { ChooseHTML(); }));
  form->addRow(tr("Default GIF and JPG Directory:"),
               ChoosingEdit(ImagesEdit, "ImagesEdit", [this] { ChooseImages(); }));
  WWWEdit = TextEdit(TProjectEdit::peWWW);
  WWWEdit->setObjectName(QStringLiteral("WWWEdit"));
  form->addRow(tr("WWW Address:"), WWWEdit);
  return page;
}

// ---------------------------------------------------------------- showing the logic's state

void TProjectMan::Refresh() {
  Refreshing_ = true;
  // The list is rebuilt from the logic every time. The blocker keeps clear and addItem from
  // reporting index changes.
  const QSignalBlocker blockList(ProjectList);
  ProjectList->clear();
  for (const QString& name : Logic_.Names()) ProjectList->addItem(ShownText(name));
  ProjectList->setCurrentIndex(Logic_.ShownIndex());

  // A ShownIndex of -1 leaves no item current and disables the rename button and every page.
  const bool shown = Logic_.ShownIndex() >= 0;
  RenameButton->setEnabled(shown);
  for (int i = 0; i < Pages->count(); ++i) Pages->widget(i)->setEnabled(shown);

  const TProjectEdits& e = Logic_.Edits();
  SetText(RootEdit, ShownText(e.Root));
  SetText(EmailEdit, e.Email);
  SetText(LoginEdit, e.LoginName);
  SetText(PasswordEdit, e.Password);
  SetText(FTPAddressEdit, e.FTPAddress);
  SetText(FTPDirectoryEdit, e.FTPDirectory);
  PassiveBox->setChecked(e.Passive);
  // Passive mode is a matter of FTP and FTPS; SFTP has one connection.
  PassiveBox->setEnabled(e.Protocol != upSftp);
  {
    const QSignalBlocker blockProtocol(ProtocolBox);
    const QSignalBlocker blockPort(PortBox);
    // Blocked so that setting the logic's own protocol and port does not run the change handlers,
    // which would write the values straight back.
    ProtocolBox->setCurrentIndex(int(e.Protocol));
    PortBox->setValue(e.Port);
  }
  SetText(HTMLEdit, ShownText(e.HTMLText));
  SetText(ImagesEdit, ShownText(e.ImagesText));
  SetText(WWWEdit, e.WWW);

  for (std::size_t i = 0; i < StyleColorCount; ++i) Overrides[i]->setChecked(e.Style.Colors[i].Override);
  UseImageBox->setChecked(e.Style.UseImage);
  SetText(ImageEdit, ShownText(e.Style.ImageText));
  QPalette preview = palette();
  const TColorOverride& background = e.Style[TStyleColor::scBackground];
  // Without an override, the preview keeps the dialog's own window colour instead of showing
  // black.
  if (background.Override) preview.setColor(QPalette::Window, ToQColor(background.Color));
  Preview->setPalette(preview);
  for (std::size_t i = 0; i < Samples.size(); ++i) {
    QPalette text = Samples[i]->palette();
    // Each sample shows its colour even when the box is clear, so an unset colour appears black.
    text.setColor(QPalette::WindowText, ToQColor(e.Style.Colors[i + 1].Color));
    Samples[i]->setPalette(text);
  }
  Refreshing_ = false;
}

void TProjectMan::Run(void (TProjectManLogic::*action)()) {
  (Logic_.*action)();
  Refresh();
}

void TProjectMan::ChooseImage() {
  Logic_.BackgroundImageClick();
  Refresh();
}

void TProjectMan::ListChosen(int index) {
  // A refused save keeps the shown project; the list goes back to it.
  Logic_.Choose(index);
  Refresh();
}

bool TProjectMan::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ProjectList) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      Run(&TProjectManLogic::Rename);
      return true;
    }
    // A key typed into the list renames the project, and is itself dropped.
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Navigation keys and Alt combinations go on to the combo box. Any other key starts Rename
      // and is consumed, so it never edits the list.
      if (!IsNavigationKey(key->key()) && !(key->modifiers() & Qt::AltModifier)) {
        Run(&TProjectManLogic::Rename);
        return true;
      }
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      // A choosing edit on a disabled page ignores the click, just as its disabled button does.
      if (auto it = Clicks_.find(watched); it != Clicks_.end() && static_cast<QWidget*>(watched)->isEnabled()) {
        it->second();
        return true;
      }
      for (std::size_t i = 0; i < Samples.size(); ++i)
        if (watched == Samples[i]) {
          // Sample i picks StyleColors[i + 1], skipping the background.
          Logic_.ColorClick(StyleColors[i + 1]);
          Refresh();
          return true;
        }
    }
  }
  if (watched == Preview && event->type() == QEvent::MouseButtonDblClick) {
    Logic_.ColorClick(TStyleColor::scBackground);
    Refresh();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- OK, Cancel and closing

void TProjectMan::accept() {
  const TProjectManResult result = Logic_.OK();
  Refresh();
  // When OK is refused, the dialog stays open with the logic's state redrawn.
  if (!result.Close) return;
  Result_ = result;
  // Closed_ is set here so that the closing in reject does not call Close a second time.
  Logic_.Close();
  Closed_ = true;
  QDialog::accept();
}

void TProjectMan::reject() {
  // Also the window's close button and Escape.
  if (!Closed_) Logic_.Close();
  Closed_ = true;
  QDialog::reject();
}

TProjectManResult ShowProjectMan(TFrameContext& frame) {
  TProjectMan dialog(frame.Project(), frame.Prompter(), frame.DialogParent());
  // exec returns after accept or reject. Result_ keeps its initial value unless OK closed the
  // dialog.
  dialog.exec();
  return dialog.Result();
}

}  // namespace vesnor
