/*
 * A minimal text layer for TLinesViewer that holds a plain list of lines and sets a fixed-width
 * test font, so the base class's geometry, caret, selection, key and mouse code can run on a real
 * widget. Positions count two characters for each line break, which matches the "\r\n" that
 * SaveToStream writes between lines, so TextSize, PositionOf, RestorePosition and saved byte
 * counts agree. Every horizontal conversion multiplies or divides by FCharWidth, which FontChanged
 * refreshes. Test hooks record what the base class asked for: paint calls, typed text, copies and
 * finds. The FailSave and FailPaint flags make SaveToStream and PaintRows throw.
 */
#include "LinesOnlyViewer.h"

#include "textengine/FindOptions.h"
#include "textengine/TextErrors.h"

#include <QPainter>

#include <algorithm>
#include <cctype>

namespace vesnor::test {
namespace {

// The char is cast to unsigned char before std::isalnum, because passing a negative char value to
// isalnum is undefined behaviour.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// The zoom tests expect 14 pixels here, 28 one step up and 7 one step down.
QFont FixedTestFont() {
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(14);
  return font;
}

TLinesOnlyViewer::TLinesOnlyViewer(TPrompter& Prompter, QWidget* Owner) : TLinesViewer(Prompter, Owner) {
  setFont(FixedTestFont());
}

// The average width is read only after the base class has handled the new font; SetLines,
// XToColumn, ColumnToX and ResizeToRows all scale by it.
void TLinesOnlyViewer::FontChanged() {
  TLinesViewer::FontChanged();
  FCharWidth = AveCharWidth();
}

// Any line outside the list, including a negative one, reads as a shared empty string, so
// PaintRows and the word methods can ask for rows past the end.
const std::string& TLinesOnlyViewer::LineText(std::int32_t Line) const {
  static const std::string empty;
  return Line >= 0 && static_cast<std::size_t>(Line) < FLines.size() ? FLines[Line] : empty;
}

void TLinesOnlyViewer::SetLines(std::vector<std::string> Lines) {
  // An empty list becomes one empty line, so FLines is never empty and RestorePosition can index
  // FLines[line] without a check.
  FLines = Lines.empty() ? std::vector<std::string>{""} : std::move(Lines);
  std::size_t widest = 0;
  for (const auto& line : FLines) widest = std::max(widest, line.size());
  SetLastLine(static_cast<std::int32_t>(FLines.size()) - 1);
  // The limit is the widest line in pixels plus half the client width, so the longest line can
  // scroll fully into view with room to spare.
  HorzScrollBar()->SetLimit(static_cast<std::int32_t>(widest) * FCharWidth + ClientWidth() / 2);
  // A single empty line gives a TextSize of 0, which sets esEmpty.
  SetState(esEmpty, TextSize() == 0);
  MoveCaretToLine(CaretLine());
  InvalidateAll();
}

void TLinesOnlyViewer::ResizeToRows(double Rows, int Columns) {
  resize(Columns * FCharWidth, static_cast<int>(Rows * LineHeight()));
}

// Each line adds its length plus 2 for a line break, and the last break is taken off: {"first",
// "second"} gives 7 + 8 - 2 = 13.
std::int32_t TLinesOnlyViewer::TextSize() {
  std::int32_t size = 0;
  for (const auto& line : FLines) size += static_cast<std::int32_t>(line.size()) + 2;
  return size - 2;
}

// Adds length + 2 for every whole line before Position.Line, then the column, capped at the line's
// length, so virtual space past a line end maps to the end of that line.
std::int32_t TLinesOnlyViewer::PositionOf(TTextPos Position) {
  std::int32_t pos = 0;
  for (std::int32_t line = 0; line < Position.Line && static_cast<std::size_t>(line) < FLines.size(); ++line)
    pos += static_cast<std::int32_t>(FLines[line].size()) + 2;
  return pos + std::min<std::int32_t>(Position.Column, static_cast<std::int32_t>(LineText(Position.Line).size()));
}

void TLinesOnlyViewer::RestorePosition(std::int32_t Position) {
  std::int32_t line = 0;
  while (static_cast<std::size_t>(line + 1) < FLines.size() &&
         Position > static_cast<std::int32_t>(FLines[line].size()) + 1) {
    Position -= static_cast<std::int32_t>(FLines[line].size()) + 2;
    ++line;
  }
  MoveCaretToLine(line);
  SetCaretColumn(std::min<std::int32_t>(Position, static_cast<std::int32_t>(FLines[line].size())));
}

TLineInfo TLinesOnlyViewer::GetLineInfo(std::int32_t Line) {
  TLineInfo info;
  info.LineLength = static_cast<std::int32_t>(LineText(Line).size());
  info.LineEndX = info.LineLength * FCharWidth;
  return info;
}

// Rounds to the nearest column boundary and snaps X to it: with a width of 8, X = 13 gives (13 +
// 4) / 8 = 2 and X = 16. Negative X gives column 0.
void TLinesOnlyViewer::XToColumn(std::int64_t& X, std::int32_t& Column) {
  Column = static_cast<std::int32_t>(std::max<std::int64_t>(0, (X + FCharWidth / 2) / FCharWidth));
  X = Column * FCharWidth;
}

// Moves left while the character before the column is a word character. A column in virtual space
// is first capped to the line's end.
void TLinesOnlyViewer::WordStart(TTextPos& Position) {
  const std::string& text = LineText(Position.Line);
  std::int32_t c = std::min<std::int32_t>(Position.Column, static_cast<std::int32_t>(text.size()));
  while (c > 0 && IsWordChar(text[c - 1])) --c;
  Position.Column = c;
}

void TLinesOnlyViewer::WordEnd(TTextPos& Position) {
  const std::string& text = LineText(Position.Line);
  std::int32_t c = std::min<std::int32_t>(Position.Column, static_cast<std::int32_t>(text.size()));
  while (static_cast<std::size_t>(c) < text.size() && IsWordChar(text[c])) ++c;
  Position.Column = c;
}

// Skips the rest of the current word and then the gap after it, without leaving the line: in "one
// two", column 1 goes to 3 and then to 4.
void TLinesOnlyViewer::NextWordStart(TTextPos& Position) {
  const std::string& text = LineText(Position.Line);
  std::int32_t c = std::min<std::int32_t>(Position.Column, static_cast<std::int32_t>(text.size()));
  while (static_cast<std::size_t>(c) < text.size() && IsWordChar(text[c])) ++c;
  while (static_cast<std::size_t>(c) < text.size() && !IsWordChar(text[c])) ++c;
  Position.Column = c;
}

bool TLinesOnlyViewer::FindText(const std::string& Text, std::uint32_t Options) {
  FindCalled = true;
  // Only forward searches are served; any call without foDown, or with empty text, finds nothing.
  if (!(Options & foDown) || Text.empty()) return false;
  // The search starts one past the caret column, so a second search does not find the match the
  // caret already sits on. Later lines are searched from column 0.
  std::size_t from = static_cast<std::size_t>(CaretColumn()) + 1;
  for (std::size_t line = static_cast<std::size_t>(CaretLine()); line < FLines.size(); ++line, from = 0) {
    const auto at = from <= FLines[line].size() ? FLines[line].find(Text, from) : std::string::npos;
    if (at == std::string::npos) continue;
    MoveCaretToLine(static_cast<std::int32_t>(line));
    SetCaretColumn(static_cast<std::int32_t>(at));
    return true;
  }
  return false;
}

void TLinesOnlyViewer::SaveToStream(TStream& Stream) {
  // Records whether the base class had entered busy mode by the time the text is written.
  BusyDuringSave = EditorState() & esBusy;
  for (std::size_t i = 0; i < FLines.size(); ++i) {
    // Lines are joined by "\r\n" with none after the last line, matching the count TextSize gives.
    const std::string line = FLines[i] + (i + 1 < FLines.size() ? "\r\n" : "");
    Stream.Write(line.data(), static_cast<std::int32_t>(line.size()));
    // The throw comes after the first line has been written, so the save target has already
    // received some bytes.
    if (FailSave) throw EWriteError("Stream write error");
  }
}

void TLinesOnlyViewer::PaintRows(std::int32_t Y, std::int32_t FirstLine, std::int32_t Count) {
  // The call is recorded before the possible throw, so a failing paint still shows in Painted.
  Painted.push_back({Y, FirstLine, Count});
  if (FailPaint) throw EReadError("Cannot read file \"page.htm\".");
  QPainter& painter = *Canvas();
  painter.fillRect(QRect(0, Y, ClientWidth(), Count * LineHeight()), Qt::white);
  painter.setPen(Qt::black);
  for (std::int32_t row = 0; row < Count; ++row) {
    const std::string& text = LineText(FirstLine + row);
    // Each row is drawn at the left margin shifted by the horizontal scroll, one line height below
    // the previous row.
    TextCanvas().DrawText(LeftMargin() - HScrollOffset(), Y + row * LineHeight(), text.data(),
                          static_cast<std::int32_t>(text.size()));
  }
}

}  // namespace vesnor::test
