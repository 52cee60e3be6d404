#pragma once
// The lines viewer bound to a text: walks the text by layout lines from a
// line cursor, chooses the wrap width, counts lines and pages in the
// background so that a file of any size shows at once, paints rows with
// line-break marks, page breaks and the selection, maps pixels to columns
// and columns to text positions, finds words, copies to the clipboard in
// plain text and as a column block, keeps bookmarks and saves the text as
// stored or with a line break after every layout line.

#include "editor/LinesViewer.h"
#include "textengine/LinesBuffer.h"

#include <QFont>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesnor {

enum TSaveMode : std::uint8_t { smParagraph, smLineBreaks, smPrompt };
enum TPageBreakDisplayModes : std::uint8_t { pbNever, pbAlways, pbWYSIWYG };
enum TWrapModes : std::uint8_t { opNone, opWrapScreenWidth, opAbsoluteWrap, opPrinter };
// What begins a layout line.
enum TBreakKind : std::uint8_t { bkNone = 0, bkLineCount = 1, bkFormFeed = 2 };

using TSavePromptEvent = std::function<void(QObject* Sender, TSaveMode& Mode)>;

namespace EditorMessages {
inline constexpr const char* NotColumnMode = "Not in Column Selection Mode";
inline constexpr const char* SaveCancelled = "Saving was cancelled; the file was not changed";
inline constexpr const char* PageBreakLabel = "Page Break";
}  // namespace EditorMessages

class TTextViewer : public TLinesViewer {
  Q_OBJECT

 public:
  explicit TTextViewer(TPrompter& Prompter, QWidget* AOwner = nullptr);
  ~TTextViewer() override;

  TLinesBuffer* Buffer() const { return FBuffer.get(); }
  // Takes B over as the text (the old buffer is freed) and lays it out anew.
  virtual void SetBuffer(std::unique_ptr<TLinesBuffer> B);

  TSaveMode SaveMode() const { return FSaveMode; }
  void SetSaveMode(TSaveMode M) { FSaveMode = M; }
  // The last save wrote one line per layout line (not the text as stored).
  bool LastSaveWithBreaks() const { return FLastSaveWithBreaks; }
  bool ShowLineBreaks() const { return FShowLineBreaks; }
  void SetShowLineBreaks(bool On);
  TPageBreakDisplayModes ShowPageBreaks() const { return FShowPageBreaks; }
  void SetShowPageBreaks(TPageBreakDisplayModes M);
  TWrapModes WrapMode() const { return FWrapMode; }
  void SetWrapMode(TWrapModes M);
  std::int32_t MaxLineLength() const { return FMaxLineLength; }
  void SetMaxLineLength(std::int32_t N);
  Qt::PenStyle HardPageBreakStyle() const { return FHardPageBreakStyle; }
  void SetHardPageBreakStyle(Qt::PenStyle S) { FHardPageBreakStyle = S; InvalidateAll(); }
  Qt::PenStyle SoftPageBreakStyle() const { return FSoftPageBreakStyle; }
  void SetSoftPageBreakStyle(Qt::PenStyle S) { FSoftPageBreakStyle = S; InvalidateAll(); }
  bool AutoIdle() const { return FAutoIdle; }
  void SetAutoIdle(bool On) { FAutoIdle = On; }
  bool IdleHooked() const { return FIdleHooked; }

  TSavePromptEvent OnSaveModePrompt;
  TNotifyEvent OnWrapModeChange;

  // --- background count
  bool FormatDone() const { return FFormatDone; }
  bool Reformatting() const { return FReformatting; }
  std::int32_t FormatLine() const { return FFormatLine; }
  std::int64_t WidestLine() const { return FWidestLine; }
  std::int32_t PagesFound() const { return FPagesFound; }
  const std::vector<std::int32_t>& PageStarts() const { return FPageStarts; }
  // Counts up to 100 more lines; true when there is more to count.
  bool FormatStep();

  std::int32_t SelStartPos() const { return FSelStartPos; }
  std::int32_t SelEndPos() const { return FSelEndPos; }
  std::int64_t ColumnLeftX() const { return FColumnLeftX; }
  std::int64_t ColumnRightX() const { return FColumnRightX; }

  // The caret goes to a text position; with Repaint the window is updated at once.
  void GotoPosition(std::int32_t Pos, bool Repaint);
  // The (column, line) pair of a text position.
  TTextPos PointOf(std::int32_t Pos);

  // --- the text layer of the lines viewer
  std::int64_t ColumnToX(std::int32_t Column) override;
  void NextWordStart(TTextPos& Position) override;
  void WordStart(TTextPos& Position) override;
  void WordEnd(TTextPos& Position) override;
  std::int32_t SelectionSize() override { return FSelEndPos - FSelStartPos; }
  std::int32_t TextSize() override { return FBuffer->Size(); }
  void RestorePosition(std::int32_t Position) override;
  TLineInfo GetLineInfo(std::int32_t Line) override;
  std::int32_t CaretPosition() override;
  bool FindText(const std::string& Text, std::uint32_t Options) override;
  void XToColumn(std::int64_t& X, std::int32_t& Column) override;
  std::int32_t PositionOf(TTextPos Position) override;
  void CopyToClipboard() override;
  std::string CopyStreamText() override;
  std::string CopyColumnText() override;
  void SaveToStream(TStream& Stream) override;
  std::int32_t PageToLine(std::int32_t Page) override;
  std::int32_t LineToPage(std::int32_t Line) override;
  int SetBookmark() override;
  void DeleteBookmark(int Handle) override;
  void GotoBookmark(int Handle) override;
  std::string GetWordAtCaret() override;
  std::string GetSelText() override;
  std::string GetLineText(std::int32_t Line, std::int32_t Column, std::int32_t Count) override;
  void SaveSelectionToFile(const std::string& Name) override;
  void GotoLine(std::int32_t Line) override;
  void SetSelection(TTextPos Start, TTextPos End, TSelMode Mode) override;

  static bool IsWordChar(unsigned char Ch);

 protected:
  // The save mode decides how the text is written (see SaveToStream).
  void WriteText(TSafeFileWriter& Writer) override;

  // The line cursor: the layout line all walking starts from.
  struct TLineCursor {
    std::int32_t Start = 0;       // text position of the line
    std::int32_t Next = 0;        // start of the next line
    std::int32_t Prev = -1;       // start of the previous line; -1 unknown
    std::int32_t Line = 0;
    std::int32_t Count = 0;       // bytes without the line break
    std::int64_t Width = 0;       // pixels
    std::int32_t Page = 1;
    std::int32_t PageIndex = -1;  // form feeds at or before the line, less one
    std::int32_t SectionStart = -1;  // line of the last form feed at or before it
    TBreakKind BreakKind = bkNone;
    bool HasBreak = false;        // a LF or CR LF follows the line's bytes
    bool IsFormFeed = false;      // the line is a form feed alone
  };
  const TLineCursor& Cur() const { return FCur; }
  // Puts the line cursor back where it was when it goes: painting and the
  // pointer may run while a long walk pumps the message queue.
  struct TCursorKeep {
    explicit TCursorKeep(TTextViewer& V) : View(V), Saved(V.FCur) {}
    ~TCursorKeep() { View.FCur = Saved; }
    TCursorKeep(const TCursorKeep&) = delete;
    TCursorKeep& operator=(const TCursorKeep&) = delete;
    TTextViewer& View;
    TLineCursor Saved;
  };

  void CreateWnd() override;
  void PaintRows(std::int32_t Y, std::int32_t FirstLine, std::int32_t Count) override;
  void FocusGained() override;
  void FocusLost() override;
  void ZoomChanged(std::int32_t OldZoom) override;
  void FontChanged() override;
  void UpdateHorzPage() override;
  void UpdateMouseCursor(std::int32_t X, std::int32_t Row) override;
  void DoClear() override;

  // Moves the line cursor to layout line L (estimating long jumps).
  void SeekLine(std::int32_t L);
  bool NextDisplayLine();
  bool PrevDisplayLine();
  bool IsLastLine() const;
  // Moves the line cursor to the layout line that holds text position Pos.
  void LocatePosition(std::int32_t Pos);
  // Reads the cursor's line again (after an edit at or after its start).
  void RereadCurLine();
  // Places the cursor at the layout line holding Pos and calls it Line.
  void SyncCursorAt(std::int32_t Pos, std::int32_t Line);
  // Lays the text out anew from the top (a new width, font or text).
  void Relayout();
  // The count restarts from the layout line Line; what was counted beyond
  // it is forgotten.
  void RestartFormatFrom(std::int32_t Line);

  // The layout lines an edit at Pos of Count bytes can change: from the
  // line before the one where the word holding Pos begins (it may take text
  // back) to the end of the paragraph holding Pos + Count.
  struct TEditSpan {
    TLineCursor First;            // the span's first line
    std::int32_t EndPos = -1;     // start of the paragraph after it; -1: the text's end
    std::int32_t Lines = 0;       // its layout lines before the edit
    std::int32_t EditPos = 0, EditCount = 0;
    std::vector<std::int32_t> Starts;  // its line starts and end before the edit
    // After the relayout: the lines that changed (to be repainted).
    std::int32_t FirstChanged = 0, LastChanged = 0;
  };
  TEditSpan SpanBeforeEdit(std::int32_t Pos, std::int32_t Count);
  // Lays the span out again after the edit changed the text size by Delta;
  // returns the number of layout lines it gained (negative: lost). The
  // count, the last line and the widest line follow.
  std::int32_t RelayoutAfterEdit(TEditSpan& Span, std::int32_t Delta);
  void MoveEstimateAnchor(const TEditSpan& Span, std::int32_t Delta, std::int32_t Gained);
  // Paints what is waiting to be painted, now.
  void UpdateNow();
  // After a change whose extent is unknown (undo, redo, replace all): the
  // layout is rebuilt from the paragraph holding Pos.
  void RebuildLayoutFrom(std::int32_t Pos);
  bool IsHardStart(std::int32_t Pos);
  bool HasBreakBetween(std::int32_t From, std::int32_t To);
  void SetFormatDone(bool Done) { FFormatDone = Done; }
  // The pixel x of Column on layout line Line (columns past the end count
  // average characters).
  std::int64_t ColumnXOnLine(std::int32_t Line, std::int32_t Column);
  // The text position at pixel x of the cursor's line (bytes that fit).
  std::int32_t PositionAtX(std::int64_t X);
  void SetSelPositions(std::int32_t Start, std::int32_t End) {
    FSelStartPos = Start;
    FSelEndPos = End;
  }
  void WriteBytesToFile(const std::string& Name, const std::string& Bytes);

  // Handlers of the buffer's events (the editing layer routes more).
  virtual void BufferChanged();

  std::int32_t FormatLock = 0;
  // Keeps the background count still while the text and its layout disagree
  // (a long edit that pumps the message queue) or the cursor is walked.
  struct TFormatHold {
    explicit TFormatHold(TTextViewer& V) : View(V) { ++View.FormatLock; }
    ~TFormatHold() { --View.FormatLock; }
    TFormatHold(const TFormatHold&) = delete;
    TFormatHold& operator=(const TFormatHold&) = delete;
    TTextViewer& View;
  };
  // Keeps the control from painting while its layout no longer fits the
  // text; when it ends, the control is painted again as a whole.
  struct TPaintHold {
    explicit TPaintHold(QWidget& W) : Widget(W), WasEnabled(W.updatesEnabled()) { W.setUpdatesEnabled(false); }
    ~TPaintHold() { Widget.setUpdatesEnabled(WasEnabled); }
    TPaintHold(const TPaintHold&) = delete;
    TPaintHold& operator=(const TPaintHold&) = delete;
    QWidget& Widget;
    bool WasEnabled;
  };

 private:
  struct TCheckpoint {
    std::int32_t Pos, Page, PageIndex, SectionStart;
  };
  static constexpr std::int32_t CheckpointStep = 256;

  void ReadCurLine();
  void PlaceCursor(std::int32_t Pos, std::int32_t Line, const TLineCursor& Before);
  void ComputeBreakKind(TLineCursor& C) const;
  bool WalkTo(std::int32_t L);
  void SyncCursorAtEnd(std::int32_t Line);
  void JumpToCheckpoint(std::int32_t L);
  void PlaceAtCount();
  void SetEstimateAnchor();
  void CorrectEstimate(std::int32_t Delta);
  void UpdateLastLineEstimate();
  void IdleFormat();
  void RunFirstFormat();
  void WalkToLine(std::int32_t Target);
  void IdleReport();
  void StartFormatter();
  bool InSelection(std::int32_t Line) const;
  void PaintPageBreakRow(QPainter& P, std::int32_t Y);
  void PaintTextRow(QPainter& P, std::int32_t Y);
  void InvertSelection(QPainter& P, std::int32_t Y);
  std::int32_t ComputePosition(TTextPos Position);
  void WriteWithLineBreaks(TStream& Stream);
  std::string SelectionBytes();

  std::unique_ptr<TLinesBuffer> FBuffer;
  bool FReformatting = false;
  TSaveMode FSaveMode = smPrompt;
  bool FShowLineBreaks = false;
  TPageBreakDisplayModes FShowPageBreaks = pbAlways;
  TWrapModes FWrapMode = opWrapScreenWidth;
  Qt::PenStyle FHardPageBreakStyle = Qt::SolidLine;
  Qt::PenStyle FSoftPageBreakStyle = Qt::DotLine;
  std::int32_t FMaxLineLength = 0;
  std::int32_t FLayoutWidth = -1;
  std::int64_t FWidestLine = 0;
  std::int32_t FPagesFound = 1;
  std::int32_t FLinesPerPageSeen = 1;
  std::vector<std::int32_t> FPageStarts;
  QFont FPageBreakFont;
  bool FAutoIdle = false;
  bool FIdleHooked = false;
  std::int64_t FColumnLeftX = 0;
  std::int64_t FColumnRightX = 0;
  TLineCursor FCur;
  // Formatter state: the line FormatLine starts at FormatPos.
  TLineCursor FFormat;
  std::int32_t FFormatPos = 0;
  std::int32_t FFormatLine = 0;
  bool FFormatDone = true;
  bool FLastLineExact = true;
  std::vector<TCheckpoint> FCheckpoints;
  // The spot a jump estimated: the layout line at EstPos was called EstLine.
  std::int32_t FEstPos = -1;
  std::int32_t FEstLine = 0;
  std::int32_t FSelStartPos = 0;
  std::int32_t FSelEndPos = 0;
  bool FSaveWithBreaks = false;
  bool FLastSaveWithBreaks = false;
  bool FHoldRestore = false;
  QTimer FFormatTimer;
  QMetaObject::Connection FIdleConnection;
};

}  // namespace vesnor
