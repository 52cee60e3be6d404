#pragma once
// The lines viewer bound to a text: walks the text by layout lines from a
// line cursor, chooses the wrap width, counts lines and pages in the
// background so that a file of any size shows at once, paints rows with
// line-break marks, page breaks and the selection, maps pixels to columns
// and columns to text positions, finds words, copies to the clipboard in
// plain text and as a column block, keeps bookmarks and saves the text as
// stored or with a line break after every layout line.

#include "editor/ColourRuns.h"
#include "editor/LineIndex.h"
#include "editor/LinesViewer.h"
#include "editor/TextEncoding.h"
#include "textengine/LinesBuffer.h"

#include <QFont>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesnor {

enum TSaveMode : std::uint8_t { smParagraph, smLineBreaks, smPrompt };
enum TPageBreakDisplayModes : std::uint8_t { pbNever, pbAlways, pbWYSIWYG };
enum TWrapModes : std::uint8_t { opNone, opWrapScreenWidth, opAbsoluteWrap, opPrinter };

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

  // How the text's bytes are shown, walked and typed into; the bytes
  // themselves never change with it.
  TTextEncoding Encoding() const { return FEncoding; }
  void SetEncoding(TTextEncoding E);
  // The line end Enter, paste and inserted text get: that of the text's
  // first line, DefaultLineEnd while it has none.
  TLineEnd LineEnd() const;
  TLineEnd DefaultLineEnd() const { return FDefaultLineEnd; }
  void SetDefaultLineEnd(TLineEnd E) { FDefaultLineEnd = E; }
  // The encoding a new (cleared) text starts with.
  TTextEncoding NewTextEncoding() const { return FNewTextEncoding; }
  void SetNewTextEncoding(TTextEncoding E) { FNewTextEncoding = E; }
  // The bytes of the character at Pos (1 in Windows-1252, and for a byte
  // that starts no valid UTF-8 sequence), and where the character before
  // Pos starts.
  std::int32_t CharLengthAt(std::int32_t Pos);
  std::int32_t CharStartBefore(std::int32_t Pos);
  // The ends of the user-perceived character (a base with its combining
  // marks, an emoji sequence) after and before Pos: where the caret stops.
  std::int32_t NextCharPos(std::int32_t Pos);
  std::int32_t PrevCharPos(std::int32_t Pos);
  // The characters on the caret's line before Column (columns past the
  // line's end count one each): the "Char" the status panel shows.
  std::int32_t CharsBeforeColumn(std::int32_t Column);
  // Clipboard text of document bytes, in the text's encoding.
  QString TextOfBytes(std::string_view Bytes) const { return DecodeText(Bytes, FEncoding); }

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
  void SetHardPageBreakStyle(Qt::PenStyle S) {
    FHardPageBreakStyle = S;
    InvalidateAll();
  }
  Qt::PenStyle SoftPageBreakStyle() const { return FSoftPageBreakStyle; }
  void SetSoftPageBreakStyle(Qt::PenStyle S) {
    FSoftPageBreakStyle = S;
    InvalidateAll();
  }
  bool AutoIdle() const { return FAutoIdle; }
  void SetAutoIdle(bool On) { FAutoIdle = On; }
  bool IdleHooked() const { return FIdleHooked; }

  TSavePromptEvent OnSaveModePrompt;
  TNotifyEvent OnWrapModeChange;

  // --- background count (the line index's, driven by the control's timer)
  const TLineIndex& LineIndex() const { return FIndex; }
  bool FormatDone() const { return FIndex.FormatDone(); }
  bool Reformatting() const { return FIndex.Reformatting(); }
  std::int32_t FormatLine() const { return FIndex.FormatLine(); }
  std::int64_t WidestLine() const { return FIndex.WidestLine(); }
  std::int32_t PagesFound() const { return FIndex.PagesFound(); }
  const std::vector<std::int32_t>& PageStarts() const { return FIndex.PageStarts(); }
  // Counts up to 100 more lines; true when there is more to count.
  bool FormatStep();
  // A layer that keeps its state at the index's checkpoints (not owned).
  void SetCheckpointLayer(TCheckpointLayer* Layer) { FIndex.SetLayer(Layer); }
  // Where the paint asks for the colours of its rows (not owned); null:
  // the text in the palette's text colour.
  TColourRunSource* RunSource() const { return FRunSource; }
  void SetRunSource(TColourRunSource* Source);
  // Stretches of text shaded where they show (from, to), as the tag
  // matching the caret's is: the palette's highlight, mostly transparent.
  using TMarks = std::vector<std::pair<std::int32_t, std::int32_t>>;
  const TMarks& Marks() const { return FMarks; }
  void SetMarks(TMarks Marks);
  static constexpr int MarkAlpha = 96;
  QColor MarkColour() const;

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
  std::string CutSearchText(std::string Text) const override;
  // Options as the text's find needs them: in UTF-8 it folds and keeps to
  // whole characters.
  TFindOptions DocumentFindOptions(TFindOptions Options) const;
  void XToColumn(std::int64_t& X, std::int32_t& Column) override;
  std::int32_t NextColumn(std::int32_t Column) override;
  std::int32_t PrevColumn(std::int32_t Column) override;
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
  // Whether the character at Pos belongs to a word (of any script in UTF-8).
  bool WordCharAt(std::int32_t Pos);

 protected:
  // The save mode decides how the text is written (see SaveToStream).
  void WriteText(TSafeFileWriter& Writer) override;

  using TLineCursor = vesnor::TLineCursor;
  using TEditSpan = TLineIndex::TEditSpan;
  const TLineCursor& Cur() const { return FIndex.Cur(); }
  // Puts the line cursor back where it was when it goes: painting and the
  // pointer may run while a long walk pumps the message queue.
  struct TCursorKeep {
    explicit TCursorKeep(TTextViewer& V) : View(V), Saved(V.FIndex.Cur()) {}
    ~TCursorKeep() { View.FIndex.RestoreCursor(Saved); }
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

  TLineIndex& Index() { return FIndex; }
  // Moves the line cursor to layout line L (estimating long jumps).
  void SeekLine(std::int32_t L) { FIndex.SeekLine(L); }
  bool NextDisplayLine() { return FIndex.NextDisplayLine(); }
  bool PrevDisplayLine() { return FIndex.PrevDisplayLine(); }
  bool IsLastLine() const { return FIndex.IsLastLine(); }
  // Moves the line cursor to the layout line that holds text position Pos.
  void LocatePosition(std::int32_t Pos) { FIndex.LocatePosition(Pos); }
  // Reads the cursor's line again (after an edit at or after its start).
  void RereadCurLine() { FIndex.RereadCurLine(); }
  // Lays the text out anew from the top (a new width, font or text).
  void Relayout();

  // The layout lines an edit at Pos of Count bytes can change, measured
  // before the edit; after it, RelayoutAfterEdit lays them out again with
  // the text size changed by Delta and returns the layout lines gained.
  TEditSpan SpanBeforeEdit(std::int32_t Pos, std::int32_t Count) { return FIndex.BeforeEdit(Pos, Count); }
  std::int32_t RelayoutAfterEdit(TEditSpan& Span, std::int32_t Delta);
  // Paints what is waiting to be painted, now.
  void UpdateNow();
  // After a change whose extent is unknown (undo, redo, replace all): the
  // layout is rebuilt from the paragraph holding Pos.
  void RebuildLayoutFrom(std::int32_t Pos);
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

  // Keeps the background count still while the text and its layout disagree
  // (a long edit that pumps the message queue) or the cursor is walked.
  struct TFormatHold {
    explicit TFormatHold(TTextViewer& V) : Hold(V.FIndex) {}
    TLineIndex::THold Hold;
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
  // The index's view of the control.
  class THostLink : public TLineIndexHost {
   public:
    explicit THostLink(TTextViewer& V) : View(V) {}
    std::int32_t LastLine() const override { return View.LastLine(); }
    void SetLastLine(std::int32_t Line) override { View.SetLastLine(Line); }
    std::int32_t CaretLine() const override { return View.CaretLine(); }
    std::int32_t LinesPerPage() const override { return View.LinesPerPage(); }
    std::int32_t VisibleRows() const override { return View.VisibleRows(); }
    void CountRestarted() override { View.StartFormatter(); }
    void EstimateCorrected(std::int32_t Delta) override { View.CorrectEstimate(Delta); }

   private:
    TTextViewer& View;
  };

  void CorrectEstimate(std::int32_t Delta);
  // The code point at Pos (U+FFFD for a byte that starts no valid sequence)
  // and its length in bytes.
  char32_t CodePointAt(std::int32_t Pos, std::int32_t& Length);
  // The character boundary nearer to pixel X around Column of the cursor's line.
  void SnapToCharacter(std::int64_t& X, std::int32_t& Column);
  void IdleFormat();
  void RunFirstFormat();
  void WalkToLine(std::int32_t Target);
  void IdleReport();
  void StartFormatter();
  bool InSelection(std::int32_t Line) const;
  void PaintPageBreakRow(QPainter& P, std::int32_t Y);
  void PaintTextRow(QPainter& P, std::int32_t Y);
  void InvertSelection(QPainter& P, std::int32_t Y);
  void PaintMarks(QPainter& P, std::int32_t Y);
  std::int32_t ShownBytes(std::int64_t X);
  std::int32_t ComputePosition(TTextPos Position);
  void WriteWithLineBreaks(TStream& Stream);
  std::string SelectionBytes();

  std::unique_ptr<TLinesBuffer> FBuffer;
  TTextEncoding FEncoding = TTextEncoding::teWindows1252;
  TTextEncoding FNewTextEncoding = TTextEncoding::teWindows1252;
  TLineEnd FDefaultLineEnd = TLineEnd::leCRLF;
  TSaveMode FSaveMode = smPrompt;
  bool FShowLineBreaks = false;
  TPageBreakDisplayModes FShowPageBreaks = pbAlways;
  TWrapModes FWrapMode = opWrapScreenWidth;
  Qt::PenStyle FHardPageBreakStyle = Qt::SolidLine;
  Qt::PenStyle FSoftPageBreakStyle = Qt::DotLine;
  std::int32_t FMaxLineLength = 0;
  std::int32_t FLayoutWidth = -1;
  QFont FPageBreakFont;
  bool FAutoIdle = false;
  bool FIdleHooked = false;
  std::int64_t FColumnLeftX = 0;
  std::int64_t FColumnRightX = 0;
  THostLink FHostLink{*this};
  TLineIndex FIndex{*FBuffer, FHostLink};
  std::int32_t FSelStartPos = 0;
  std::int32_t FSelEndPos = 0;
  bool FSaveWithBreaks = false;
  bool FLastSaveWithBreaks = false;
  bool FHoldRestore = false;
  QTimer FFormatTimer;
  QMetaObject::Connection FIdleConnection;
  TColourRunSource* FRunSource = nullptr;
  TMarks FMarks;
};

}  // namespace vesnor
