/*
 * Builds the colour dialog for both modes and keeps it in step with TFontColorFormLogic. Each user
 * change (spin edit, tab or Chart) updates the logic. ShowState or ShowPreview then reads
 * everything back, so the colours live only in the logic. ShowState sets the spins and the tab
 * under the Showing_ flag, so their change signals are ignored, then repaints the preview. The
 * preview paints the background colour and image, and the sample labels on it take their text
 * colours from the logic.
 */
#include "markup/FontColorForm.h"

#include "markup/ColorText.h"
#include "markup/FontColorFormLogic.h"
#include "markup/MarkupForm.h"
#include "platform/Prompter.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// The document's title stands out above the samples.
constexpr double TitleScale = 1.25;

// TColor keeps red in the low byte, so the parts are taken apart rather than the value passed on.
QColor ToQColor(TColor color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

void Paint(QLabel* label, TColor color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ToQColor(color));
  label->setPalette(palette);
}

QLabel* Sample(const QString& text, const QString& name, bool link, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  if (link) {
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
  }
  return label;
}

}  // namespace

TColorPreview::TColorPreview(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Preview"));
  // A sample page of a usual window's proportions.
  const QFontMetrics metrics = fontMetrics();
  setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 52, metrics.height() * 10);
}

void TColorPreview::SetBackground(const QColor& color, const QPixmap& image) {
  Background_ = color;
  Image_ = image;
  update();
}

void TColorPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Background_);
  // The colour is filled first so transparent parts of the tiled image show it; the frame is drawn
  // one pixel in so its right and bottom edges fall inside the widget.
  if (!Image_.isNull()) painter.drawTiledPixmap(rect(), Image_);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TFontColorForm::TFontColorForm(TFontColorFormLogic& logic, TPrompter& prompter, const QStringList& customColors,
                               QWidget* parent)
    : TMarkupForm(QStringLiteral("FontColorForm"), logic.Caption(), TPlacement::plOverParent, parent),
      Logic_(logic),
      Prompter_(prompter),
      CustomColors_(customColors) {
  // In font-colour mode there is no tab bar: Tabs stays null and every later use checks it.
  const bool document = logic.Mode() == TColorMode::cmDocument;

  Preview = new TColorPreview(this);
  // The title and samples are children of the preview, laid out on it, so they are drawn over its
  // painted background.
  TitleLabel = new QLabel(logic.Title(), Preview);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  QFont titleFont = TitleLabel->font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * TitleScale);
  TitleLabel->setFont(titleFont);
  TitleLabel->setVisible(!logic.Title().isEmpty());
  DefaultSample =
      Sample(QStringLiteral("This is the default font color"), QStringLiteral("DefaultSample"), false, Preview);
  LinkSample = Sample(QStringLiteral("Just a link"), QStringLiteral("LinkSample"), true, Preview);
  VisitedSample = Sample(QStringLiteral("A visited link"), QStringLiteral("VisitedSample"), true, Preview);
  ActiveSample = Sample(QStringLiteral("An active link"), QStringLiteral("ActiveSample"), true, Preview);
  FontSample = Sample(QStringLiteral("And there you have it: another font color!!"), QStringLiteral("FontSample"),
                      false, Preview);
  auto* page = new QVBoxLayout(Preview);
  page->setContentsMargins(12, 10, 12, 10);
  page->addWidget(TitleLabel);
  for (QLabel* sample : {DefaultSample, LinkSample, VisitedSample, ActiveSample, FontSample}) page->addWidget(sample);
  page->addStretch();

  auto* group = new QGroupBox(QStringLiteral("Who's afraid of..."), this);
  auto* groupLayout = new QVBoxLayout(group);
  if (document) {
    Tabs = new QTabBar(group);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    // TabChosen casts the tab index straight to TColorTab, so this order must match that
    // enumeration, with Image at ctImage.
    for (const char* tab : {"Wall", "Text", "Link", "ALink", "VLink", "Image"}) Tabs->addTab(QString::fromLatin1(tab));
    Tabs->setExpanding(false);
    groupLayout->addWidget(Tabs);
  }
  RedSpin = ColorSpin(QStringLiteral("RedSpin"), &TFontColorFormLogic::SetRed);
  GreenSpin = ColorSpin(QStringLiteral("GreenSpin"), &TFontColorFormLogic::SetGreen);
  BlueSpin = ColorSpin(QStringLiteral("BlueSpin"), &TFontColorFormLogic::SetBlue);
  ChartButton = new QPushButton(QStringLiteral("C&hart"), group);
  ChartButton->setObjectName(QStringLiteral("ChartButton"));
  ChartButton->setAutoDefault(false);
  connect(ChartButton, &QPushButton::clicked, this, &TFontColorForm::ChartClick);
  auto* spins = new QHBoxLayout;
  const auto spin = [&](const QString& caption, QSpinBox* box) {
    auto* label = new QLabel(caption, group);
    label->setBuddy(box);
    spins->addWidget(label);
    spins->addWidget(box);
    spins->addSpacing(8);
  };
  spin(QStringLiteral("Red:"), RedSpin);
  spin(QStringLiteral("Green:"), GreenSpin);
  spin(QStringLiteral("Blue:"), BlueSpin);
  spins->addStretch();
  spins->addWidget(ChartButton);
  groupLayout->addLayout(spins);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Preview, 1);
  layout->addWidget(group);
  layout->addWidget(OkCancelButtons());
  // ShowState runs before the tab bar is connected, so selecting the logic's tab here does not
  // reach TabChosen.
  ShowState();
  if (Tabs) connect(Tabs, &QTabBar::currentChanged, this, &TFontColorForm::TabChosen);
}

QSpinBox* TFontColorForm::ColorSpin(const QString& name, void (TFontColorFormLogic::*set)(int)) {
  auto* spin = new QSpinBox(this);
  spin->setObjectName(name);
  spin->setRange(0, 255);
  // Three digits with room to spare beside the arrows.
  spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 24);
  // The setter is a member pointer, so one lambda serves all three spins. Values set by ShowState
  // are skipped, because the logic already holds them.
  connect(spin, &QSpinBox::valueChanged, this, [this, set](int value) {
    if (Showing_) return;
    (Logic_.*set)(value);
    ShowPreview();
  });
  return spin;
}

void TFontColorForm::TabChosen(int index) {
  if (Showing_) return;
  if (index == ctImage) {
    // The Image tab asks for the background image; the spin edits stay on
    // the colour they showed.
    Logic_.ChooseBackgroundImage();
  } else {
    Logic_.SelectTab(TColorTab(index));
  }
  ShowState();
}

void TFontColorForm::ChartClick() {
  // A cancelled dialog changes nothing. A chosen colour goes through SetCurrent, so in document
  // mode it also becomes the selected tab's colour.
  const std::optional<TColorDialogResult> chosen = Prompter_.ColorDialog({Logic_.Current(), CustomColors_, true});
  if (!chosen) return;
  Logic_.SetCurrent(chosen->Color);
  ShowState();
}

void TFontColorForm::ShowState() {
  {
    const QScopedValueRollback showing(Showing_, true);
    RedSpin->setValue(Logic_.Red());
    GreenSpin->setValue(Logic_.Green());
    BlueSpin->setValue(Logic_.Blue());
    if (Tabs) Tabs->setCurrentIndex(Logic_.Tab());
  }
  ShowPreview();
}

void TFontColorForm::ShowPreview() {
  const bool document = Logic_.Mode() == TColorMode::cmDocument;
  QPixmap image;
  // The image is loaded from its file each time ShowPreview runs, in document mode only; if the
  // file fails to load, the pixmap stays null and only the colour shows.
  if (const QString file = Logic_.BackgroundImageFile(); document && !file.isEmpty()) image.load(file);
  Preview->SetBackground(ToQColor(Logic_.BodyColor(ctWall)), image);
  for (QLabel* text : {TitleLabel, DefaultSample}) Paint(text, Logic_.BodyColor(ctText));
  Paint(LinkSample, Logic_.BodyColor(ctLink));
  Paint(VisitedSample, Logic_.BodyColor(ctVLink));
  Paint(ActiveSample, Logic_.BodyColor(ctALink));
  // In font-colour mode the last sample shows the colour being edited among the default colours;
  // in document mode it shows the text colour.
  Paint(FontSample, document ? Logic_.BodyColor(ctText) : Logic_.Current());
}

}  // namespace vesnor
