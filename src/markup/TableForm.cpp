/*
 * Presents TTableFormLogic as a three-page dialog. Widgets write each user edit into a Logic_
 * field, and ShowState copies all of Logic_ back into the widgets and the page stack. Showing_ is
 * true while ShowState runs, so the change signals it raises are ignored. Preview writes the
 * logic's preview lines to TABLE.HTM and hands the file to Frame_.Test, and OK stores the table
 * lines and accepts. The window's place is read from TABLE.INI on the first show and saved
 * whenever the dialog closes.
 */
#include "markup/TableForm.h"

#include "editor/FrameContext.h"
#include "markup/TableGridBox.h"
#include "markup/TableTexts.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace vesnor {

namespace {

// The numeric edits take digits only.
class TNumberValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // An empty text passes all_of, so a cleared edit is acceptable. Any other character makes the
  // whole input Invalid, so a keystroke or paste holding one is refused.
  State validate(QString& input, int&) const override {
    return std::all_of(input.cbegin(), input.cend(), TTableFormLogic::IsNumberCharacter) ? Acceptable : Invalid;
  }
};

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QComboBox* List(const QString& name, const QStringList& choices, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(choices);
  // Shown only while its box is ticked; the page keeps its room meanwhile.
  QSizePolicy policy = list->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  list->setSizePolicy(policy);
  return list;
}

// The id is the enum value, so idToggled and button() speak in the logic's own placement, side and
// caption values.
QRadioButton* Radio(const QString& caption, const QString& name, QButtonGroup* group, int id, QWidget* parent) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setObjectName(name);
  group->addButton(radio, id);
  return radio;
}

QCheckBox* Box(const QString& caption, const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// The stored place, moved onto a screen when no screen shows it any more.
QPoint OnScreen(const TTableFormPlace& place, QSize size) {
  const QPoint point(place.Left, place.Top);
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, the stored place is used unchanged.
  if (!screen) return point;
  const QRect room = screen->availableGeometry();
  // right() is left plus width minus 1, hence the +1. The max keeps the upper bound at or above
  // the lower, as std::clamp needs, so a window larger than the screen goes to its left or top
  // edge. Example: with room 0 to 1919 and a window 500 wide, a stored x of 3000 gives x 1420.
  return {std::clamp(point.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
          std::clamp(point.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
}

}  // namespace

TTableForm::TTableForm(TFrameContext& frame, QWidget* parent) : QDialog(parent), Frame_(frame) {
  setObjectName(QStringLiteral("TableForm"));
  setWindowTitle(tabletexts::Caption);
  setSizeGripEnabled(true);

  Pages = new QStackedWidget(this);
  Pages->setObjectName(QStringLiteral("Notebook"));
  // The order fixes the indices 0, 1 and 2 that Logic_.Page() selects in ShowState.
  Pages->addWidget(SizePage());
  Pages->addWidget(OptionsPage());
  Pages->addWidget(GridPage());

  const auto button = [this](const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // With autoDefault off, only OK, made default below, answers Enter.
    b->setAutoDefault(false);
    return b;
  };
  PreviousButton = button(QStringLiteral("<< Previous"), QStringLiteral("PreviousButton"));
  NextButton = button(QStringLiteral("Next >>"), QStringLiteral("NextButton"));
  PreviewButton = button(QStringLiteral("Preview"), QStringLiteral("PreviewButton"));
  OKButton = button(QStringLiteral("OK"), QStringLiteral("OKButton"));
  CancelButton = button(QStringLiteral("Cancel"), QStringLiteral("CancelButton"));
  OKButton->setDefault(true);
  connect(PreviousButton, &QPushButton::clicked, this, Step(&TTableFormLogic::Previous));
  connect(NextButton, &QPushButton::clicked, this, Step(&TTableFormLogic::Next));
  connect(PreviewButton, &QPushButton::clicked, this, &TTableForm::PreviewClick);
  connect(OKButton, &QPushButton::clicked, this, &TTableForm::OKClick);
  // Cancel rejects, and done still saves the place.
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(PreviousButton);
  buttons->addWidget(NextButton);
  buttons->addWidget(PreviewButton);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addLayout(buttons);

  // ShowState brings the widgets in line with the logic before the first show. Prepare only warns,
  // so the dialog opens even when the preview directory is missing.
  ShowState();
  PreviewFile_.Prepare(Frame_.Prompter());
}

// Wraps a logic step so that every step is followed by ShowState. The lambda holds this and lives
// on connections made with this as context.
std::function<void()> TTableForm::Step(void (TTableFormLogic::*step)()) {
  return [this, step] {
    (Logic_.*step)();
    ShowState();
  };
}

// text is a Logic_ field held by reference, valid as long as the form. textEdited fires for user
// edits only, not for ShowState's setText, so a refresh never writes back.
QLineEdit* TTableForm::NumberEdit(const QString& name, QString& text) {
  auto* edit = new QLineEdit(text, this);
  edit->setObjectName(name);
  edit->setValidator(new TNumberValidator(edit));
  // The edit is just wide enough for seven digits.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  connect(edit, &QLineEdit::textEdited, this, [&text](const QString& edited) { text = edited; });
  return edit;
}

QWidget* TTableForm::SizePage() {
  auto* page = new QWidget(this);
  RowsEdit = NumberEdit(QStringLiteral("RowsEdit"), Logic_.RowsText);
  ColumnsEdit = NumberEdit(QStringLiteral("ColumnsEdit"), Logic_.ColumnsText);
  // editingFinished comes on Enter or on leaving the edit. ShowState then shows whatever text the
  // step leaves.
  connect(RowsEdit, &QLineEdit::editingFinished, this, Step(&TTableFormLogic::LeaveRows));
  connect(ColumnsEdit, &QLineEdit::editingFinished, this, Step(&TTableFormLogic::LeaveColumns));
  auto* size = new QGridLayout;
  size->addWidget(new QLabel(QStringLiteral("Rows:"), page), 0, 0);
  size->addWidget(RowsEdit, 0, 1);
  size->addWidget(new QLabel(QStringLiteral("Columns:"), page), 1, 0);
  size->addWidget(ColumnsEdit, 1, 1);
  size->setColumnStretch(2, 1);

  auto* where = new QGroupBox(QStringLiteral("Where do you want the table?"), page);
  Placement_ = new QButtonGroup(this);
  // Side_ is a group of its own, so a side stays checked alongside the Aligned placement.
  Side_ = new QButtonGroup(this);
  WhereItStands =
      Radio(QStringLiteral("Where it stands"), QStringLiteral("WhereItStands"), Placement_, plWhereItStands, where);
  Centered = Radio(QStringLiteral("Centered"), QStringLiteral("Centered"), Placement_, plCentered, where);
  Aligned = Radio(QStringLiteral("Aligned:"), QStringLiteral("Aligned"), Placement_, plAligned, where);
  ToTheLeft = Radio(QStringLiteral("To the left"), QStringLiteral("ToTheLeft"), Side_, tsLeft, where);
  ToTheRight = Radio(QStringLiteral("To the right"), QStringLiteral("ToTheRight"), Side_, tsRight, where);
  connect(Placement_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // Unchecks and toggles raised by ShowState are ignored. A new placement runs ShowState so the
    // side buttons follow SideEnabled.
    if (Showing_ || !checked) return;
    Logic_.Placement = TTablePlacement(id);
    ShowState();
  });
  connect(Side_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (Showing_ || !checked) return;
    Logic_.Side = TTableSide(id);
  });
  auto* places = new QGridLayout(where);
  places->addWidget(WhereItStands, 0, 0);
  places->addWidget(Centered, 1, 0);
  places->addWidget(Aligned, 2, 0);
  places->addWidget(ToTheLeft, 2, 1);
  places->addWidget(ToTheRight, 3, 1);
  places->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(QStringLiteral("This is easy"), page));
  layout->addWidget(new QLabel(QStringLiteral("How many rows and columns do you want?"), page));
  layout->addLayout(size);
  layout->addWidget(where);
  layout->addStretch();
  return page;
}

QWidget* TTableForm::OptionsPage() {
  auto* page = new QWidget(this);
  CaptionBox = Box(QStringLiteral("Yes, I want a caption:"), QStringLiteral("CaptionBox"), page);
  CaptionPlace_ = new QButtonGroup(this);
  AtTheTop = Radio(QStringLiteral("At the top."), QStringLiteral("AtTheTop"), CaptionPlace_, cpTop, page);
  AtTheBottom = Radio(QStringLiteral("At the bottom."), QStringLiteral("AtTheBottom"), CaptionPlace_, cpBottom, page);
  BorderBox = Box(QStringLiteral("Yes, I want a border:"), QStringLiteral("BorderBox"), page);
  BorderSizeList = List(QStringLiteral("BorderSizeList"), TTableFormLogic::BorderSizeChoices(), page);
  WidthBox = Box(QStringLiteral("Yes, I want it narrowed:"), QStringLiteral("WidthBox"), page);
  WidthTensList = List(QStringLiteral("WidthTensList"), TTableFormLogic::WidthTensChoices(), page);
  WidthUnitsList = List(QStringLiteral("WidthUnitsList"), TTableFormLogic::WidthUnitsChoices(), page);
  PercentLabel = new QLabel(QStringLiteral("%"), page);
  QSizePolicy percent = PercentLabel->sizePolicy();
  percent.setRetainSizeWhenHidden(true);
  PercentLabel->setSizePolicy(percent);
  CellPaddingBox = Box(QStringLiteral("Yes, I want cellpadding:"), QStringLiteral("CellPaddingBox"), page);
  CellPaddingEdit = NumberEdit(QStringLiteral("CellPaddingEdit"), Logic_.CellPaddingText);

  // field is a Logic_ flag held by reference. Each user toggle stores it and refreshes the form,
  // which shows or hides the controls that depend on it.
  const auto onClick = [this](QCheckBox* box, bool& field) {
    connect(box, &QCheckBox::toggled, this, [this, &field](bool checked) {
      if (Showing_) return;
      field = checked;
      ShowState();
    });
  };
  onClick(CaptionBox, Logic_.CaptionOn);
  onClick(BorderBox, Logic_.BorderOn);
  onClick(WidthBox, Logic_.WidthOn);
  onClick(CellPaddingBox, Logic_.CellPaddingOn);
  connect(CaptionPlace_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!Showing_ && checked) Logic_.CaptionPlace = TCaptionPlace(id);
  });
  connect(BorderSizeList, &QComboBox::currentIndexChanged, this, [this](int index) {
    // List index 0 stands for border size 1, and ShowState maps back with BorderSize - 1, so size
    // 3 shows index 2.
    if (!Showing_) Logic_.BorderSize = index + 1;
  });
  // The width parts are kept as the chosen texts, not as indices.
  connect(WidthTensList, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!Showing_) Logic_.WidthTens = text;
  });
  connect(WidthUnitsList, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (!Showing_) Logic_.WidthUnits = text;
  });

  auto* width = new QHBoxLayout;
  width->addWidget(WidthTensList);
  width->addWidget(WidthUnitsList);
  width->addWidget(PercentLabel);
  width->addStretch();
  auto* options = new QGridLayout;
  options->addWidget(CaptionBox, 0, 0);
  options->addWidget(AtTheTop, 0, 1);
  options->addWidget(AtTheBottom, 1, 1);
  options->addWidget(BorderBox, 2, 0);
  options->addWidget(BorderSizeList, 2, 1, Qt::AlignLeft);
  options->addWidget(WidthBox, 3, 0);
  options->addLayout(width, 3, 1);
  options->addWidget(CellPaddingBox, 4, 0);
  options->addWidget(CellPaddingEdit, 4, 1, Qt::AlignLeft);
  options->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(QStringLiteral("Advanced stuff"), page));
  layout->addLayout(options);
  layout->addStretch();
  return page;
}

QWidget* TTableForm::GridPage() {
  auto* page = new QWidget(this);
  // The grid edits Logic_ directly, and a join refreshes the whole form.
  Grid = new TTableGridBox(Logic_, Frame_.Prompter(), page);
  connect(Grid, &TTableGridBox::Joined, this, &TTableForm::ShowState);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(Heading(QStringLiteral("Really advanced stuff"), page));
  layout->addWidget(new QLabel(QStringLiteral("Click and Drag to span cells."), page));
  layout->addWidget(Grid, 1);
  return page;
}

void TTableForm::ShowState() {
  // The rollback restores the previous Showing_ on every exit, so a nested call leaves it true for
  // the outer one.
  const QScopedValueRollback showing(Showing_, true);
  Pages->setCurrentIndex(Logic_.Page());
  PreviousButton->setEnabled(Logic_.PreviousEnabled());
  NextButton->setEnabled(Logic_.NextEnabled());

  const auto text = [](QLineEdit* edit, const QString& value) {
    // setText runs only on a change, so an edit that already shows the value is left alone.
    if (edit->text() != value) edit->setText(value);
  };
  text(RowsEdit, Logic_.RowsText);
  text(ColumnsEdit, Logic_.ColumnsText);
  // Placement, Side and CaptionPlace must each be one of the ids registered above, as button()
  // answers null for any other.
  Placement_->button(Logic_.Placement)->setChecked(true);
  Side_->button(Logic_.Side)->setChecked(true);
  ToTheLeft->setEnabled(Logic_.SideEnabled());
  ToTheRight->setEnabled(Logic_.SideEnabled());

  CaptionBox->setChecked(Logic_.CaptionOn);
  CaptionPlace_->button(Logic_.CaptionPlace)->setChecked(true);
  AtTheTop->setEnabled(Logic_.CaptionPlaceEnabled());
  AtTheBottom->setEnabled(Logic_.CaptionPlaceEnabled());
  BorderBox->setChecked(Logic_.BorderOn);
  BorderSizeList->setCurrentIndex(Logic_.BorderSize - 1);
  BorderSizeList->setVisible(Logic_.BorderOn);
  WidthBox->setChecked(Logic_.WidthOn);
  // setCurrentText selects only a matching item, so a text not in the list leaves the selection as
  // it was.
  WidthTensList->setCurrentText(Logic_.WidthTens);
  WidthUnitsList->setCurrentText(Logic_.WidthUnits);
  for (QWidget* part : {static_cast<QWidget*>(WidthTensList), static_cast<QWidget*>(WidthUnitsList),
                        static_cast<QWidget*>(PercentLabel)})
    part->setVisible(Logic_.WidthOn);
  CellPaddingBox->setChecked(Logic_.CellPaddingOn);
  text(CellPaddingEdit, Logic_.CellPaddingText);
  CellPaddingEdit->setEnabled(Logic_.CellPaddingEnabled());
  // The grid paints from Logic_, so it is repainted on every refresh.
  Grid->update();
}

void TTableForm::PreviewClick() {
  const QStringList lines = Logic_.PreviewLines();
  // ShowState runs after the lines are built, so the widgets show the logic as it stands
  // afterwards.
  ShowState();
  // Only a file written without error goes to Frame_.Test; a failure has already been reported.
  if (PreviewFile_.Write(lines, Frame_.Prompter())) Frame_.Test(PreviewFile_.FileName());
}

void TTableForm::OKClick() {
  // Lines_ is set before accept, so a caller reading the lines after exec returns finds them.
  Lines_ = Logic_.TableLines();
  accept();
}

void TTableForm::showEvent(QShowEvent* event) {
  // Placed_ limits the move to the first show. The stored place is fitted against the frame size
  // at that time.
  if (!Placed_) {
    Placed_ = true;
    move(OnScreen(ReadTableFormPlace(TableIniFileName()), frameGeometry().size()));
  }
  QDialog::showEvent(event);
}

void TTableForm::done(int result) {
  try {
    // done is reached by OK, Cancel and other closes, so each of them saves the place, with y
    // going as Top and x as Left. A failed write is reported and the dialog still closes.
    WriteTableFormPlace(TableIniFileName(), {y(), x()});
  } catch (const EProfileWriteError& e) {
    Frame_.Prompter().MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
  }
  QDialog::done(result);
}

}  // namespace vesnor
