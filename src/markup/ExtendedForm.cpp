#include "markup/ExtendedForm.h"

#include "markup/MarkupTexts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <array>

namespace vesnor {

namespace {

// The buttons per row, in the order of the characters: the grave, acute,
// umlaut and circumflex rows, the other accented letters, the ligatures and
// Nordic letters, the signs.
constexpr std::array RowLengths{5, 5, 6, 5, 6, 4, 5};

// A character's button shows it a third larger than the dialog's text.
constexpr double CharScale = 1.35;

QString ButtonText(char32_t shown) {
  const QString text = QString::fromUcs4(&shown, 1);
  // A lone "&" would underline the next character as a shortcut.
  return text == QLatin1String("&") ? QStringLiteral("&&") : text;
}

}  // namespace

void TCharButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    emit RightPressed();
    return;
  }
  QToolButton::mousePressEvent(event);
}

void TCharButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  if (key == Qt::Key_Menu || (pressKey && event->modifiers() == Qt::ShiftModifier)) {
    event->accept();
    emit RightPressed();
    return;
  }
  QToolButton::keyPressEvent(event);
}

TExtendedForm::TExtendedForm(TExtendedFormLogic& logic, QWidget* parent) : QDialog(parent), Logic_(logic) {
  setObjectName(QStringLiteral("ExtendedForm"));
  setWindowTitle(markuptexts::ExtendedCaption);
  setToolTip(markuptexts::ExtendedHint);

  QFont charFont = font();
  charFont.setPointSizeF(charFont.pointSizeF() * CharScale);
  const int side = QFontMetrics(charFont).height() * 2;
  auto* grid = new QGridLayout;
  grid->setSpacing(4);
  const std::span<const TExtendedChar> chars = TExtendedFormLogic::Characters();
  std::size_t index = 0;
  for (int row = 0; row < int(RowLengths.size()); ++row) {
    for (int column = 0; column < RowLengths.at(std::size_t(row)) && index < chars.size(); ++column, ++index) {
      auto* button = new TCharButton(this);
      button->setObjectName(QStringLiteral("CharButton%1").arg(index));
      button->setText(ButtonText(chars[index].Shown));
      button->setToolTip(QString::fromLatin1(chars[index].Entity));
      button->setFont(charFont);
      button->setFixedSize(side, side);
      connect(button, &QToolButton::clicked, this, [this, index] { Press(index, TPressButton::pbLeft); });
      connect(button, &TCharButton::RightPressed, this, [this, index] { Press(index, TPressButton::pbRight); });
      grid->addWidget(button, row, column);
      Buttons.push_back(button);
    }
  }
  Q_ASSERT(Buttons.size() == chars.size());

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(new QLabel(markuptexts::ExtendedHint, this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TExtendedForm::Press(std::size_t index, TPressButton button) {
  Logic_.Press(index, button);
  accept();
}

void TExtendedForm::mousePressEvent(QMouseEvent* event) {
  // The background, between the buttons: no character.
  event->accept();
  reject();
}

}  // namespace vesnor
