/*
 * Draws the status panel's colour bar and turns mouse presses into signals. The palette and the
 * cell width come from the Palette and CellWidth callbacks, so the bar holds no colours itself.
 * paintEvent and IndexAt both call those callbacks afresh each time. A left press emits only the x
 * position, for the owner to resolve through IndexAt. A right press opens the popup, whose three
 * checkable actions form one exclusive group that Style reads.
 */
#include "shell/ColorBar.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace vesnor {

namespace {

// The low byte becomes red, the next byte green and the third blue, with any higher byte ignored;
// for example, 0xFF0000 paints pure blue.
QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

TColorBar::TColorBar(QWidget* parent) : QWidget(parent) {
  setObjectName("PaintBox1");
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("ColorPopup");
  AddColor1 = PopupMenu->addAction(QStringLiteral("Add Color"));
  AddColor1->setObjectName("AddColor1");
  PopupMenu->addSeparator();
  // The exclusive group keeps at most one style checked, and ColorOnly1 starts checked.
  auto* styles = new QActionGroup(this);
  styles->setExclusive(true);
  ColorOnly1 = PopupMenu->addAction(QStringLiteral("Replace Color Only"));
  AsBgcolor1 = PopupMenu->addAction(QStringLiteral("Insert As BGColor"));
  AsColor1 = PopupMenu->addAction(QStringLiteral("Insert As Color"));
  for (QAction* a : {ColorOnly1, AsBgcolor1, AsColor1}) {
    a->setCheckable(true);
    styles->addAction(a);
  }
  ColorOnly1->setObjectName("ColorOnly1");
  AsBgcolor1->setObjectName("AsBgcolor1");
  AsColor1->setObjectName("AsColor1");
  ColorOnly1->setChecked(true);
  connect(AddColor1, &QAction::triggered, this, &TColorBar::AddColorRequested);
}

// Falls back to ciColorOnly when neither of the other two actions is checked.
TColorInsertStyle TColorBar::Style() const {
  if (AsBgcolor1->isChecked()) return TColorInsertStyle::ciAsBgcolor;
  if (AsColor1->isChecked()) return TColorInsertStyle::ciAsColor;
  return TColorInsertStyle::ciColorOnly;
}

std::optional<int> TColorBar::IndexAt(int x) const {
  const QStringList palette = Palette ? Palette() : QStringList();
  // A missing callback, an empty palette or no cell width for the current width all mean no cell
  // is hit.
  const std::optional<int> cell = CellWidth ? CellWidth(width()) : std::nullopt;
  if (palette.isEmpty() || !cell) return std::nullopt;
  return PaletteIndexAt(x, *cell, int(palette.size()));
}

void TColorBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QStringList entries = Palette ? Palette() : QStringList();
  const std::optional<int> cell = CellWidth ? CellWidth(width()) : std::nullopt;
  if (entries.isEmpty() || !cell) return;
  painter.setPen(QPen(Qt::black, 1));
  for (int i = 0; i < entries.size(); ++i) {
    // Cell i starts at i*cell and its rect is one pixel smaller, so with the 1-pixel pen the frame
    // stays inside the cell; with cell 12, cell 2 spans x 24 to 35.
    const QRect box(i * *cell, 0, *cell - 1, height() - 1);
    // An entry that is not hexadecimal gets a frame but no fill.
    if (const auto color = PaletteColor(entries[i]))
      painter.setBrush(ToQColor(*color));
    else
      painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
  }
}

void TColorBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked(event->position().toPoint().x());
  if (event->button() == Qt::RightButton) PopupMenu->popup(event->globalPosition().toPoint());
}

}  // namespace vesnor
