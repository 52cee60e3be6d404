/*
 * Builds the assistant's five pages once, as group boxes in one QStackedWidget. Apart from the
 * widgets it keeps no state of its own: each click, edit or drop is passed to Logic_ or Browsers_
 * and then followed by Refresh. Refresh redraws every widget from those two objects, so the page
 * shown, the enabled buttons and all field texts come from one place. A handler that changes state
 * without calling Refresh leaves the window stale. Finish hands Browsers_.Write to the logic, so
 * the browser choice is written into the same settings document as the answers.
 */
#include "preview/InstallForm.h"

#include "platform/ByteText.h"
#include "platform/SettingsDirectory.h"
#include "preview/ProcessStarter.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace vesnor {

namespace texts = projecttexts;

namespace {

// The browser page lists the kinds in this order.
constexpr std::array<TBrowserKind, 3> PageKinds = {TBrowserKind::bkNetscape, TBrowserKind::bkMosaic,
                                                   TBrowserKind::bkExplorer};
// Index i of each caption array belongs to PageKinds[i]. The captions pass through tr as the
// source texts.
constexpr std::array<const char*, 3> ChoiceCaptions = {"Netscape ", "Mosaic", "Explorer"};
constexpr std::array<const char*, 3> InstallCaptions = {"Install Netscape", "Install Mosaic", "Install Explorer"};

// The label is owned by parent, so it is deleted together with its page.
QLabel* Wrapped(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// The local files of a drop from a file manager, as full paths.
QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  // A null drop, or one without URLs, yields an empty list, which dragEnterEvent treats as nothing
  // to accept.
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << TextFromBytes(QFile::encodeName(url.toLocalFile()));
  return files;
}

}  // namespace

TInstallForm::TInstallForm(TPrompter& prompter, const QString& settingsFile, TInstallBrowsers& browsers,
                           const QString& home, QWidget* parent)
    : QDialog(parent), Logic_(prompter, settingsFile, home), Browsers_(browsers) {
  setObjectName(QStringLiteral("InstallForm"));
  setWindowTitle(texts::GettingStartedCaption);
  // The whole dialog accepts drops; the drag handlers below limit them to the import page.
  setAcceptDrops(true);

  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  // Page(i, …) takes its caption from InstallPageCaptions[i], and the stack index equals i.
  // Refresh relies on this when it shows int(Logic_.Page()), so this order must follow the values
  // of TInstallPage.
  Pages->addWidget(Page(0, BrowserPage()));
  Pages->addWidget(Page(1, ProjectPage()));
  Pages->addWidget(Page(2, InternetPage()));
  Pages->addWidget(Page(3, FinalPage()));
  Pages->addWidget(Page(4, ImportPage()));

  PreviousButton = new QPushButton(tr("<< Previous"), this);
  PreviousButton->setObjectName(QStringLiteral("PreviousButton"));
  NextButton = new QPushButton(tr("Next >>"), this);
  NextButton->setObjectName(QStringLiteral("NextButton"));
  FinishButton = new QPushButton(tr("Finish"), this);
  FinishButton->setObjectName(QStringLiteral("FinishButton"));
  CancelButton = new QPushButton(tr("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {PreviousButton, NextButton, FinishButton, CancelButton}) {
    // No button is auto-default, so Enter presses Next, the single default button, rather than
    // whichever button has focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  NextButton->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addLayout(buttons);
  setMinimumSize(520, 380);

  // The navigation buttons only move the logic's page. Refresh then shows that page and enables
  // the buttons the logic allows.
  connect(PreviousButton, &QPushButton::clicked, this, [this] {
    Logic_.Previous();
    Refresh();
  });
  connect(NextButton, &QPushButton::clicked, this, [this] {
    Logic_.Next();
    Refresh();
  });
  connect(FinishButton, &QPushButton::clicked, this, &TInstallForm::FinishClick);
  // Cancel rejects the dialog, so nothing is written and RunGettingStarted returns false.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // Start runs only after every widget exists, because Refresh touches them all. It is told
  // whether any browser was found, which decides the first page shown.
  Logic_.Start(Browsers_.AnyFound());
  Refresh();
}

QWidget* TInstallForm::Page(int index, QWidget* contents) {
  auto* group = new QGroupBox(texts::InstallPageCaptions[index], this);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(contents);
  return group;
}

// The pointer to member picks which answer string this edit writes, so one helper serves all five
// edits. textEdited fires only on the user's typing, not on setText, so Refresh writing a text
// back does not loop into the logic.
QLineEdit* TInstallForm::AnswerEdit(QString TInstallAnswers::*answer) {
  auto* edit = new QLineEdit(this);
  connect(edit, &QLineEdit::textEdited, this, [this, answer](const QString& text) {
    Logic_.Answers().*answer = text;
    Refresh();
  });
  return edit;
}

// ---------------------------------------------------------------- the pages

QWidget* TInstallForm::BrowserPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(tr("Which browser do you use?"), page), 0, 0, 1, 3);
  for (std::size_t i = 0; i < PageKinds.size(); ++i) {
    const TBrowserKind kind = PageKinds[i];
    // Row 0 holds the question across three columns, so browser i goes in row i+1.
    const int row = int(i) + 1;
    BrowserChoices[i] = new QCheckBox(tr(ChoiceCaptions[i]), page);
    // Object names are numbered from 1: BrowserChoice1 to BrowserChoice3.
    BrowserChoices[i]->setObjectName(QStringLiteral("BrowserChoice%1").arg(i + 1));
    BrowserPaths[i] = new QLabel(page);
    BrowserPaths[i]->setObjectName(QStringLiteral("BrowserPath%1").arg(i + 1));
    InstallButtons[i] = new QPushButton(tr(InstallCaptions[i]), page);
    InstallButtons[i]->setObjectName(QStringLiteral("InstallButton%1").arg(i + 1));
    InstallButtons[i]->setAutoDefault(false);
    grid->addWidget(BrowserChoices[i], row, 0);
    grid->addWidget(BrowserPaths[i], row, 1);
    grid->addWidget(InstallButtons[i], row, 2);
    // kind is captured by value, so each box sets the choice of its own browser. Every Install
    // button calls the same Install, whatever its row.
    connect(BrowserChoices[i], &QCheckBox::clicked, this, [this, kind](bool on) {
      Browsers_.SetChosen(kind, on);
      Refresh();
    });
    connect(InstallButtons[i], &QPushButton::clicked, this, [this] { Browsers_.Install(); });
  }
  grid->setColumnStretch(1, 1);
  // Row 4 lies below the last browser row, so spare height gathers there instead of spreading the
  // rows apart.
  grid->setRowStretch(4, 1);
  return page;
}

QWidget* TInstallForm::ProjectPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(tr("What name will your project have?"), page));
  NameEdit = AnswerEdit(&TInstallAnswers::Name);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  layout->addWidget(NameEdit);
  layout->addSpacing(8);
  layout->addWidget(new QLabel(tr("Where do you want your homepage?"), page));
  DirectoryLabel = new QLabel(page);
  DirectoryLabel->setObjectName(QStringLiteral("DirectoryLabel"));
  DirectoryLabel->setFrameShape(QFrame::StyledPanel);
  DirectoryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ChangeDirectoryButton = new QPushButton(tr("Change Directory"), page);
  ChangeDirectoryButton->setObjectName(QStringLiteral("ChangeDirectoryButton"));
  ChangeDirectoryButton->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(DirectoryLabel, 1);
  row->addWidget(ChangeDirectoryButton);
  layout->addLayout(row);
  NewSubdirectoryBox = new QCheckBox(texts::NewSubdirectoryOffer, page);
  NewSubdirectoryBox->setObjectName(QStringLiteral("NewSubdirectoryBox"));
  layout->addWidget(NewSubdirectoryBox);
  layout->addStretch(1);
  layout->addWidget(Wrapped(tr("You can change the project's name anytime with File| Select Project."), page));
  // Logic_ handles the whole directory change; Refresh then shows the new directory in both
  // labels.
  connect(ChangeDirectoryButton, &QPushButton::clicked, this, [this] {
    Logic_.ChangeDirectory();
    Refresh();
  });
  // clicked comes only from the user, so Refresh's setChecked does not call SetNewSubdirectory
  // again.
  connect(NewSubdirectoryBox, &QCheckBox::clicked, this, [this](bool on) {
    Logic_.SetNewSubdirectory(on);
    Refresh();
  });
  return page;
}

QWidget* TInstallForm::InternetPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  DomainEdit = AnswerEdit(&TInstallAnswers::Domain);
  DomainEdit->setObjectName(QStringLiteral("DomainEdit"));
  UploadEdit = AnswerEdit(&TInstallAnswers::UploadDirectory);
  UploadEdit->setObjectName(QStringLiteral("UploadEdit"));
  EmailEdit = AnswerEdit(&TInstallAnswers::Email);
  EmailEdit->setObjectName(QStringLiteral("EmailEdit"));
  LoginEdit = AnswerEdit(&TInstallAnswers::Login);
  LoginEdit->setObjectName(QStringLiteral("LoginEdit"));
  const std::array<std::pair<const char*, QLineEdit*>, 4> rows = {
      std::pair{"What is the domain-name of your internet provider?", DomainEdit},
      std::pair{"If any, which upload directory do you need to use?", UploadEdit},
      std::pair{"What is your E-mail address?", EmailEdit}, std::pair{"Which is your FTP inlog-name?", LoginEdit}};
  for (const auto& [question, edit] : rows) {
    layout->addWidget(new QLabel(tr(question), page));
    layout->addWidget(edit);
  }
  layout->addStretch(1);
  // Leaving the e-mail edit guesses the rest from the address.
  connect(EmailEdit, &QLineEdit::editingFinished, this, [this] {
    // Refresh afterwards copies whatever EmailLeft changed into the other edits.
    Logic_.EmailLeft();
    Refresh();
  });
  return page;
}

QWidget* TInstallForm::FinalPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(tr("Do you want to register existing files?"), page));
  // Both radio buttons share one parent, so Qt keeps them exclusive. Checking No unchecks Yes,
  // which fires toggled(false); for that reason only YesButton needs a connection.
  YesButton = new QRadioButton(tr("Yes, I already have existing files in:"), page);
  YesButton->setObjectName(QStringLiteral("YesButton"));
  ExistingLabel = new QLabel(page);
  ExistingLabel->setObjectName(QStringLiteral("ExistingLabel"));
  ExistingLabel->setIndent(24);
  NoButton = new QRadioButton(tr("No, I can finish now."), page);
  NoButton->setObjectName(QStringLiteral("NoButton"));
  layout->addWidget(YesButton);
  layout->addWidget(ExistingLabel);
  layout->addWidget(new QLabel(tr("(subdirectories work also)"), page));
  layout->addSpacing(8);
  layout->addWidget(NoButton);
  layout->addStretch(1);
  connect(YesButton, &QRadioButton::toggled, this, [this](bool on) {
    Logic_.SetExistingFiles(on);
    Refresh();
  });
  return page;
}

QWidget* TInstallForm::ImportPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  Instruction = new QPlainTextEdit(texts::ImportInstruction.join('\n'), page);
  Instruction->setObjectName(QStringLiteral("Instruction"));
  Instruction->setReadOnly(true);
  // The height fits seven text lines plus 12 pixels for frame and margins. With a line spacing of
  // 16, that is 124 pixels.
  Instruction->setFixedHeight(Instruction->fontMetrics().lineSpacing() * 7 + 12);
  ImportList = new QListWidget(page);
  ImportList->setObjectName(QStringLiteral("ImportList"));
  layout->addWidget(Instruction);
  layout->addWidget(ImportList, 1);
  return page;
}

// ---------------------------------------------------------------- showing the state

void TInstallForm::Refresh() {
  // The stack index is the page enum's value; see the order in which the pages were added.
  Pages->setCurrentIndex(int(Logic_.Page()));
  const TInstallButtons b = Logic_.Buttons();
  PreviousButton->setEnabled(b.Previous);
  NextButton->setEnabled(b.Next);
  FinishButton->setEnabled(b.Finish);

  for (std::size_t i = 0; i < PageKinds.size(); ++i) {
    // The boxes of kinds that were not found are disabled. setChecked does not emit clicked, so
    // SetChosen is not called back.
    BrowserChoices[i]->setEnabled(Browsers_.Found(PageKinds[i]));
    BrowserChoices[i]->setChecked(Browsers_.Chosen(PageKinds[i]));
    BrowserPaths[i]->setText(ShownText(Browsers_.PathOf(PageKinds[i])));
  }
  const TInstallAnswers& a = Logic_.Answers();
  for (auto [edit, text] :
       {std::pair{NameEdit, a.Name}, std::pair{DomainEdit, a.Domain}, std::pair{UploadEdit, a.UploadDirectory},
        std::pair{EmailEdit, a.Email}, std::pair{LoginEdit, a.Login}})
    if (edit->text() != text) edit->setText(text);
  const QString dir = ShownText(Logic_.HomepageDirectory());
  DirectoryLabel->setText(dir);
  // Both labels show the same homepage directory.
  ExistingLabel->setText(dir);
  NewSubdirectoryBox->setChecked(Logic_.NewSubdirectory());
  {
    // toggled is blocked while both buttons are set, so showing the logic's state does not call
    // SetExistingFiles again. Setting No unchecks Yes through exclusivity, and that signal is
    // blocked too.
    const QSignalBlocker blockYes(YesButton);
    YesButton->setChecked(Logic_.ExistingFiles());
    NoButton->setChecked(!Logic_.ExistingFiles());
  }
  const QStringList imported = Logic_.Imported();
  // The list is rebuilt whole from Imported on every refresh.
  ImportList->clear();
  for (const QString& name : imported) ImportList->addItem(ShownText(name));
}

void TInstallForm::FinishClick() {
  // The logic calls the writer with its settings document, so the browser section goes into the
  // same save. The dialog closes only when Finish returns true; otherwise it stays open on its
  // page.
  if (Logic_.Finish([this](TProfileDocument& settings) { Browsers_.Write(settings); })) accept();
}

// ---------------------------------------------------------------- files dropped from a file manager

void TInstallForm::dragEnterEvent(QDragEnterEvent* event) {
  // Entering is refused away from the import page, or when the drag carries no local file. Qt then
  // sends this drag no move or drop events.
  if (Logic_.Page() == TInstallPage::ipImport && !DroppedFiles(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void TInstallForm::dragMoveEvent(QDragMoveEvent* event) {
  // Files need no second check here: a drag refused on entry never reaches this handler.
  if (Logic_.Page() == TInstallPage::ipImport) event->acceptProposedAction();
}

void TInstallForm::dropEvent(QDropEvent* event) {
  if (Logic_.Page() != TInstallPage::ipImport) return;
  // The dropped paths go to the logic, and Refresh then lists what Imported reports.
  Logic_.Import(DroppedFiles(event->mimeData()));
  event->acceptProposedAction();
  Refresh();
}

bool RunGettingStarted(TPrompter& prompter, QWidget* parent) {
  // Detection runs before the form exists, because the form's constructor asks AnyFound to choose
  // the first page.
  TInstallBrowsers browsers(prompter, DefaultProcessStarter());
  browsers.Detect();
  TInstallForm form(prompter, SettingsFileName(), browsers, QDir::homePath(), parent);
  // The result is true only when FinishClick accepted the dialog after a successful Finish.
  return form.exec() == QDialog::Accepted;
}

}  // namespace vesnor
