// Painting the rows of TTextViewer: text (in the colours of the run
// source, when there is one), line-break marks, page breaks, marked
// stretches and the inverted selection.

#include "editor/TextViewer.h"

#include <QPainter>

#include <algorithm>

namespace vesnor {
namespace {

// Both marks are single bytes drawn with length 1; InvertSelection measures the same '¶' byte to
// widen the selection over it.
constexpr char EndOfTextMark = '\xA4';  // '¤'
constexpr char LineBreakMark = '\xB6';  // '¶'

}  // namespace

void TTextViewer::PaintRows(std::int32_t Y, std::int32_t FirstLine, std::int32_t Count) {
  QPainter& painter = *Canvas();
  const QColor background = palette().color(QPalette::Base);
  // Every requested row is cleared first, so rows past the last line, or those left when SeekLine
  // falls short, stay blank.
  painter.fillRect(QRect(0, Y, ClientWidth(), Count * LineHeight()), background);
  if (Count <= 0 || FirstLine > LastLine()) return;
  // The line cursor is put back on every return, the early ones included, because painting walks
  // it.
  const TCursorKeep keep(*this);
  SeekLine(FirstLine);
  if (Cur().Line != FirstLine) return;
  painter.setPen(palette().color(QPalette::Text));
  // The run source learns where the first row starts before RowStyles is asked for each row.
  if (FRunSource) FRunSource->BeginPaint(Cur().Start);
  // Coloured text is drawn a style at a time, before what goes over it.
  const auto drawColoured = [this] {
    if (FRunSource) TextCanvas().FlushStyled();
  };
  for (std::int32_t row = 0; row < Count; ++row) {
    if (Cur().BreakKind == bkFormFeed || Cur().IsFormFeed) {
      // A page-break row still passes through RowStyles, with zero counts, since it draws no text.
      if (FRunSource) FRunSource->RowStyles(Cur().Start, 0, Cur().Next, 0);
      PaintPageBreakRow(painter, Y);
    } else {
      PaintTextRow(painter, Y);
      if (!FMarks.empty()) {
        // Styled text is flushed before the shade goes over it; a later flush would draw the text
        // on top of the shade.
        drawColoured();
        PaintMarks(painter, Y);
      }
    }
    // The inversion comes last so that it works on the row's finished pixels, marks included.
    if (InSelection(Cur().Line)) {
      drawColoured();
      InvertSelection(painter, Y);
    }
    if (IsLastLine()) break;
    Y += LineHeight();
    NextDisplayLine();
  }
  // Draws styled text that is still waiting from the last rows.
  drawColoured();
}

void TTextViewer::PaintPageBreakRow(QPainter& P, std::int32_t Y) {
  P.save();
  QPen pen(palette().color(QPalette::Text));
  pen.setStyle(FHardPageBreakStyle);
  P.setPen(pen);
  // The label box is filled with the base colour, so it breaks the line: a 60-pixel label in a
  // 400-pixel window gives a box from x 168 that is 64 wide.
  const int middle = Y + LineHeight() / 2;
  P.drawLine(0, middle, ClientWidth(), middle);
  P.setFont(FPageBreakFont);
  const QString label = QString::fromLatin1(EditorMessages::PageBreakLabel);
  const QFontMetrics metrics(FPageBreakFont);
  const int width = metrics.horizontalAdvance(label);
  // The box height is capped at LineHeight so that it stays inside the row.
  const QRect box(ClientWidth() / 2 - width / 2 - 2, Y, width + 4, std::min(LineHeight(), metrics.height()));
  P.fillRect(box, palette().color(QPalette::Base));
  P.drawText(box, Qt::AlignCenter, label);
  P.restore();
}

void TTextViewer::PaintTextRow(QPainter& P, std::int32_t Y) {
  // The x of the row's first byte; it is negative when the view is scrolled right.
  const std::int64_t x = LeftMargin() - HScrollOffset();
  if (FRunSource)
    FBuffer->DrawText(x, Y, Cur().Count, Cur().Start,
                      FRunSource->RowStyles(Cur().Start, Cur().Count, Cur().Next, ShownBytes(x)));
  else
    FBuffer->DrawText(x, Y, Cur().Count, Cur().Start);
  if (FShowLineBreaks) {
    // '¤' marks where a text without a final line break ends.
    const bool endsInBreak = Cur().Count == 0 && Cur().Start > 0 && *FBuffer->GetCharPtr(Cur().Start - 1) == '\n';
    const std::int64_t markX = x + Cur().Width;
    // A mark that starts up to one line height left of the window is still drawn, since part of it
    // shows.
    const bool shown = markX > -LineHeight() && markX < ClientWidth();
    if (shown && Cur().HasBreak)
      TextCanvas().DrawText(static_cast<std::int32_t>(markX), Y, &LineBreakMark, 1);
    else if (shown && IsLastLine() && !endsInBreak)
      TextCanvas().DrawText(static_cast<std::int32_t>(markX), Y, &EndOfTextMark, 1);
  }
  // A soft break is a line across the row's top; pbWYSIWYG shows it only in printer wrap mode.
  if (Cur().BreakKind == bkLineCount &&
      (FShowPageBreaks == pbAlways || (FShowPageBreaks == pbWYSIWYG && FWrapMode == opPrinter))) {
    P.save();
    QPen pen(palette().color(QPalette::Text));
    pen.setStyle(FSoftPageBreakStyle);
    P.setPen(pen);
    P.drawLine(0, Y, ClientWidth(), Y);
    P.restore();
  }
}

// The bytes of the cursor's row that reach into the window, drawn from X.
std::int32_t TTextViewer::ShownBytes(std::int64_t X) {
  const std::int64_t room = ClientWidth() - X;
  // For X 100 in a 500-pixel window, room is 400; a row at most that wide is wholly shown.
  if (Cur().Width <= room) return Cur().Count;
  if (room <= 0) return 0;
  std::int32_t pos = Cur().Start;
  std::int64_t width = 0;
  FBuffer->AdvanceToWidth(pos, room, width);
  // One byte beyond where AdvanceToWidth stops, capped at Count, takes in the byte cut by the
  // edge.
  return std::min(Cur().Count, pos - Cur().Start + 1);
}

QColor TTextViewer::MarkColour() const {
  QColor colour = palette().color(QPalette::Highlight);
  colour.setAlpha(MarkAlpha);
  return colour;
}

// The marked stretches of the cursor's row shaded (the text is drawn on an
// opaque background, so the shade goes over it).
void TTextViewer::PaintMarks(QPainter& P, std::int32_t Y) {
  const std::int64_t origin = LeftMargin() - HScrollOffset();
  const std::int32_t end = Cur().Start + Cur().Count;
  for (const auto& [from, to] : FMarks) {
    // Marks that miss the row, or that are empty or reversed, are skipped.
    if (to <= Cur().Start || from >= end || to <= from) continue;
    const std::int64_t left = origin + FBuffer->TextWidth(Cur().Start, std::max(from, Cur().Start));
    const std::int64_t right = origin + FBuffer->TextWidth(Cur().Start, std::min(to, end));
    if (right < 0 || left > ClientWidth()) continue;
    // Edges clamp to one pixel outside the window, so far offsets stay within int.
    const auto shownLeft = static_cast<int>(std::max<std::int64_t>(left, -1));
    const auto shownRight = static_cast<int>(std::min<std::int64_t>(right, ClientWidth() + 1));
    P.fillRect(QRect(shownLeft, Y, shownRight - shownLeft, LineHeight()), MarkColour());
  }
}

bool TTextViewer::InSelection(std::int32_t Line) const {
  // A selection whose two ends are equal inverts nothing.
  if (SelMode() == smNone || SelStartPoint() == SelEndPoint()) return false;
  return Line >= SelStartPoint().Line && Line <= SelEndPoint().Line;
}

// Inverts the selected part of the cursor's row.
void TTextViewer::InvertSelection(QPainter& P, std::int32_t Y) {
  const std::int64_t origin = LeftMargin() - HScrollOffset();
  std::int64_t left = 0, right = 0;
  if (SelMode() == smColumn) {
    // A column block inverts the same pixel edges on every row.
    left = origin + FColumnLeftX;
    right = origin + FColumnRightX;
  } else {
    const bool pageBreak = Cur().BreakKind == bkFormFeed || Cur().IsFormFeed;
    // Only the first selected row starts at FSelStartPos; the rows after it start at the left
    // edge.
    left = Cur().Line == SelStartPoint().Line
               ? origin + FBuffer->TextWidth(Cur().Start, std::max(Cur().Start, FSelStartPos))
               : origin;
    if (Cur().Line == SelEndPoint().Line) {
      right = origin + FBuffer->TextWidth(Cur().Start, std::min(FSelEndPos, Cur().Start + Cur().Count));
    } else if (pageBreak) {
      right = ClientWidth();
    } else {
      right = origin + Cur().Width;
      if (FShowLineBreaks && Cur().HasBreak) right += FBuffer->CharWidth(static_cast<unsigned char>('\xB6'));
    }
    // An empty row inside the selection that has no break still gets half an average character, so
    // it shows as selected.
    if (Cur().Line != SelEndPoint().Line && !Cur().HasBreak && !pageBreak && Cur().Count == 0)
      right = std::max(right, origin + AveCharWidth() / 2);
  }
  // Only what lies in the window is inverted.
  left = std::max<std::int64_t>(left, -1);
  right = std::min<std::int64_t>(right, ClientWidth() + 1);
  if (right <= left) return;
  P.save();
  // Difference with white inverts each pixel's colour.
  P.setCompositionMode(QPainter::CompositionMode_Difference);
  P.fillRect(QRect(static_cast<int>(left), Y, static_cast<int>(right - left), LineHeight()), Qt::white);
  P.restore();
}

}  // namespace vesnor
