#pragma once
// A lines viewer over a plain list of lines in a fixed-width font: the
// smallest text layer that lets the geometry, caret, selection, keys and
// mouse of TLinesViewer run on a real widget. Words are runs of letters,
// digits and '_'.

#include "editor/LinesViewer.h"

#include <QFont>

#include <string>
#include <vector>

namespace vesnor::test {

class TLinesOnlyViewer : public TLinesViewer {
 public:
  explicit TLinesOnlyViewer(TPrompter& Prompter, QWidget* Owner = nullptr);

  // Replaces the text; the horizontal range is the widest line plus a page
  // of room, as a text layer would set it.
  void SetLines(std::vector<std::string> Lines);
  const std::vector<std::string>& Lines() const { return FLines; }
  int CharWidth() const { return FCharWidth; }
  // Client size in rows (may be fractional) and columns.
  void ResizeToRows(double Rows, int Columns = 40);
  void ForceLineHeight(std::int32_t Pixels) { SetLineHeight(Pixels); }
  // Test access to the mouse pointer flags.
  using TLinesViewer::MarginCursorFlags;

  struct TPaintCall {
    std::int32_t Y, FirstLine, Count;
  };
  std::vector<TPaintCall> Painted;
  std::vector<QString> Typed;
  int Copies = 0;
  bool FindCalled = false;
  bool FailSave = false;  // SaveToStream raises after writing a little
  bool BusyDuringSave = false;
  bool FailPaint = false;  // PaintRows raises, as a text layer that cannot read its file would

  std::int64_t ColumnToX(std::int32_t Column) override { return std::int64_t{Column} * FCharWidth; }
  void NextWordStart(TTextPos& Position) override;
  void WordStart(TTextPos& Position) override;
  void WordEnd(TTextPos& Position) override;
  std::int32_t SelectionSize() override { return 0; }
  std::int32_t TextSize() override;
  void RestorePosition(std::int32_t Position) override;
  TLineInfo GetLineInfo(std::int32_t Line) override;
  std::int32_t CaretPosition() override { return PositionOf(Caret()); }
  bool FindText(const std::string& Text, std::uint32_t Options) override;
  void XToColumn(std::int64_t& X, std::int32_t& Column) override;
  std::int32_t PositionOf(TTextPos Position) override;
  void CopyToClipboard() override { ++Copies; }
  std::string CopyStreamText() override { return {}; }
  std::string CopyColumnText() override { return {}; }
  void SaveToStream(TStream& Stream) override;
  std::int32_t PageToLine(std::int32_t Page) override { return Page; }
  std::int32_t LineToPage(std::int32_t Line) override { return Line; }
  int SetBookmark() override { return 0; }
  void DeleteBookmark(int) override {}
  void GotoBookmark(int) override {}
  std::string GetWordAtCaret() override { return {}; }
  std::string GetSelText() override { return {}; }
  std::string GetLineText(std::int32_t, std::int32_t, std::int32_t) override { return {}; }
  void SaveSelectionToFile(const std::string&) override {}

 protected:
  void PaintRows(std::int32_t Y, std::int32_t FirstLine, std::int32_t Count) override;
  void KeyPressed(const QString& Text) override { Typed.push_back(Text); }
  void FontChanged() override;

 private:
  const std::string& LineText(std::int32_t Line) const;

  std::vector<std::string> FLines{""};
  int FCharWidth = 1;
};

QFont FixedTestFont();

}  // namespace vesnor::test
