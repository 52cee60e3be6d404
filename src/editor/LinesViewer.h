#pragma once
// The part of the editor control that knows screen geometry but not the
// text: the caret as a (column, line) pair, the selection, the first
// visible line and the horizontal pixel offset, the two window scroll bars,
// the keyboard and mouse, busy mode and repainting by rows. Everything that
// needs the text (widths, words, painting a row, copying, finding) is a
// virtual operation that the text viewer implements over the lines buffer.

#include "editor/EditorKeys.h"
#include "editor/EditorState.h"
#include "editor/FlickerFreeControl.h"
#include "editor/KeyManager.h"
#include "editor/PaintedCaret.h"
#include "editor/QtTextCanvas.h"
#include "editor/TextPos.h"
#include "editor/WinScrollBar.h"
#include "textengine/ByteStream.h"

#include <QRect>
#include <QTimer>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesnor {

class TPrompter;
class TSafeFileWriter;

// What a search found: whether it found the text, and the caret's row on
// the screen (global coordinates from the caret's x, one line high), which a
// search dialog keeps clear of.
struct TSearchHit {
  bool Found = false;
  QRect Caret;
};

// CursorStates bits: the highest one set chooses the mouse pointer.
enum TCursorStateFlag : std::uint8_t {
  csOwn = 1u << 0,
  csOverSelection = 1u << 1,
  csInMargin = 1u << 2,
  csOnMarginLine = 1u << 3,
  csDraggingText = 1u << 4,
  csBusy = 1u << 5,
};
using TCursorStates = std::uint8_t;

enum TSelMode : std::uint8_t { smNone = 0, smWords = 1, smStream = 2, smColumn = 3 };

enum TSelectionForceFlag : std::uint8_t { sfStream = 1u << 0, sfColumn = 1u << 1 };
using TSelectionForce = std::uint8_t;

enum TLineNumberModes : std::uint8_t { lnFileRelative, lnPageRelative };

// The clipboard format of column text.
inline constexpr const char* ColumnClipFormat = "CORVANE_COLUMN_TEXT";

// The answer of an abort question that means "stop".
inline constexpr std::int16_t AbortResponseYes = 6;

class TLinesViewer;
using TNotifyEvent = std::function<void(QObject* Sender)>;
using TProgressEvent = std::function<void(TLinesViewer* Sender, std::int32_t Done, std::int32_t Total, bool& Cancel)>;
using TAbortEvent = std::function<void(QObject* Sender, std::int16_t& Response)>;
using TKeyDownEvent = std::function<void(QObject* Sender, TKeyDefinition& Key, TShiftState Shift)>;
// A typed character before it is typed; a handler may change it, or set it
// to the null character to keep it out of the text.
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

// What GetLineInfo tells of one layout line.
// Pixel x along a line is 64-bit: a line of some hundred million bytes is
// wider than 2^31 pixels. Pixels within the window stay 32-bit.
struct TLineInfo {
  std::int64_t LineEndX = 0;          // pixel x where its text ends
  std::int32_t SectionStartLine = 0;  // 1 + first line after the last form feed before it; 0: none
  std::int32_t SectionNumber = 1;     // 1 + form feeds before it
  std::int32_t PageNumber = 1;
  std::int32_t LineLength = 0;  // columns
};

class TLinesViewer : public TFlickerFreeControl {
  Q_OBJECT

 public:
  explicit TLinesViewer(TPrompter& Prompter, QWidget* AOwner = nullptr);
  ~TLinesViewer() override;

  // --- scroll bars, keys
  TWinScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
  TWinScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
  TKeyManager& KeyManager() { return FKeyManager; }
  TKeyDefinition Key(int Index) const;
  void SetKey(int Index, TKeyDefinition Key);
  TKeyDefinition QuickKey() const { return FQuickKey; }
  void SetQuickKey(TKeyDefinition Key);

  TKeyDefinition AltCopyKey() const { return Key(kiAltCopy); }
  void SetAltCopyKey(TKeyDefinition K) { SetKey(kiAltCopy, K); }
  TKeyDefinition CancelKey() const { return Key(kiCancel); }
  void SetCancelKey(TKeyDefinition K) { SetKey(kiCancel, K); }
  TKeyDefinition CopyKey() const { return Key(kiCopy); }
  void SetCopyKey(TKeyDefinition K) { SetKey(kiCopy, K); }
  TKeyDefinition LeftArrowKey() const { return Key(kiLeftArrow); }
  void SetLeftArrowKey(TKeyDefinition K) { SetKey(kiLeftArrow, K); }
  TKeyDefinition RightArrowKey() const { return Key(kiRightArrow); }
  void SetRightArrowKey(TKeyDefinition K) { SetKey(kiRightArrow, K); }
  TKeyDefinition WordLeftKey() const { return Key(kiWordLeft); }
  void SetWordLeftKey(TKeyDefinition K) { SetKey(kiWordLeft, K); }
  TKeyDefinition WordRightkey() const { return Key(kiWordRight); }
  void SetWordRightkey(TKeyDefinition K) { SetKey(kiWordRight, K); }
  TKeyDefinition LineStartKey() const { return Key(kiLineStart); }
  void SetLineStartKey(TKeyDefinition K) { SetKey(kiLineStart, K); }
  TKeyDefinition LineEndKey() const { return Key(kiLineEnd); }
  void SetLineEndKey(TKeyDefinition K) { SetKey(kiLineEnd, K); }
  TKeyDefinition LineUpKey() const { return Key(kiLineUp); }
  void SetLineUpKey(TKeyDefinition K) { SetKey(kiLineUp, K); }
  TKeyDefinition LineDownKey() const { return Key(kiLineDown); }
  void SetLineDownKey(TKeyDefinition K) { SetKey(kiLineDown, K); }
  TKeyDefinition PageUpKey() const { return Key(kiPageUp); }
  void SetPageUpKey(TKeyDefinition K) { SetKey(kiPageUp, K); }
  TKeyDefinition PageDownKey() const { return Key(kiPageDown); }
  void SetPageDownKey(TKeyDefinition K) { SetKey(kiPageDown, K); }
  TKeyDefinition TextStartKey() const { return Key(kiTextStart); }
  void SetTextStartKey(TKeyDefinition K) { SetKey(kiTextStart, K); }
  TKeyDefinition TextEndKey() const { return Key(kiTextEnd); }
  void SetTextEndKey(TKeyDefinition K) { SetKey(kiTextEnd, K); }
  TKeyDefinition ScrollUpKey() const { return Key(kiScrollUp); }
  void SetScrollUpKey(TKeyDefinition K) { SetKey(kiScrollUp, K); }
  TKeyDefinition ScrollDownKey() const { return Key(kiScrollDown); }
  void SetScrollDownKey(TKeyDefinition K) { SetKey(kiScrollDown, K); }

  // --- geometry and caret
  std::int32_t CaretX() const { return FCaretX; }
  std::int32_t CaretRow() const { return FCaretRow; }
  std::int32_t CaretLine() const { return FCaretLine; }
  std::int32_t CaretColumn() const { return FCaretColumn; }
  std::int32_t DesiredColumn() const { return FDesiredColumn; }
  TTextPos Caret() const { return {FCaretColumn, FCaretLine}; }
  std::int32_t LineHeight() const { return FLineHeight; }
  std::int32_t AveCharWidth() const { return FAveCharWidth; }
  std::int32_t VisibleRows() const { return FVisibleRows; }
  std::int32_t TopLine() const { return FTopLine; }
  std::int64_t HScrollOffset() const { return FHScrollOffset; }
  std::int32_t LastLine() const { return FLastLine; }
  std::int64_t LineEndX() const { return FLineInfo.LineEndX; }
  std::int32_t LineLength() const { return FLineInfo.LineLength; }
  std::int32_t SectionNumber() const { return FLineInfo.SectionNumber; }
  std::int32_t SectionStartLine() const { return FLineInfo.SectionStartLine; }
  std::int32_t PageNumber() const { return FLineInfo.PageNumber; }
  std::int32_t TotalPages() const { return FTotalPages; }
  std::int32_t LeftMargin() const { return FLeftMargin; }
  std::int32_t RightMargin() const { return FRightMargin; }
  std::int32_t ZoomLevel() const { return FZoomLevel; }
  bool WPMode() const { return FWPMode; }
  void SetWPMode(bool On) { FWPMode = On; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool On) { FWantTabs = On; }
  bool DragMargin() const { return FDragMargin; }
  void SetDragMargin(bool On) { FDragMargin = On; }
  bool AutoScroll() const { return FAutoScroll; }
  void SetAutoScroll(bool On) { FAutoScroll = On; }
  TLineNumberModes LineNumberMode() const { return FLineNumberMode; }
  void SetLineNumberMode(TLineNumberModes Mode);
  const TPaintedCaret& CaretWidget() const { return *FCaret; }
  TQtTextCanvas& TextCanvas() { return FTextCanvas; }

  void SetLeftMargin(std::int32_t V);
  void SetRightMargin(std::int32_t V);
  void SetZoom(std::int32_t V);
  void SetLastLine(std::int32_t Line);

  void MoveCaretToLine(std::int32_t Line);
  void SetCaretColumn(std::int32_t Column);
  void MoveCaretToPoint(std::int32_t X, std::int32_t Row);
  void UpdateCaretPos();
  void ScrollToX(std::int64_t X, bool FollowView);
  void ScrollToLine(std::int32_t Line, bool KeepRow);
  void InvalidateRows(std::int32_t FromRow, std::int32_t ToRow);
  void InvalidateAll();
  void SetRedraw(bool On);

  // --- selection
  TTextPos SelStartPoint() const { return FSelStartPoint; }
  TTextPos SelEndPoint() const { return FSelEndPoint; }
  TSelMode SelMode() const { return FSelMode; }
  TTextPos Anchor() const { return FAnchor; }
  TTextPos WordSelStart() const { return FWordSelStart; }
  TTextPos WordSelEnd() const { return FWordSelEnd; }
  TSelectionForce SelectionForce() const { return FSelectionForce; }
  void SetSelectionForce(TSelectionForce Force) { FSelectionForce = Force; }
  virtual void SetSelection(TTextPos Start, TTextPos End, TSelMode Mode);
  void UpdateSelection();
  void ExtendSelectionTo(std::int32_t X, std::int32_t Y);

  // --- state
  TEditorState EditorState() const { return FEditorState; }
  void SetState(TEditorState Flags, bool On);
  TCursorStates CursorStates() const { return FCursorStates; }
  void SetCursorState(TCursorStates Flags, bool On);
  void Clear();

  // --- busy mode
  std::int32_t BusyTotal() const { return FBusyTotal; }
  void EnterBusy(std::int32_t Total);
  void ExitBusy();
  // Busy mode for as long as the guard lives, also when an exception ends it.
  class TBusyMode {
   public:
    TBusyMode(TLinesViewer& View, std::int32_t Total) : View_(View) { View_.EnterBusy(Total); }
    ~TBusyMode() {
      if (View_.EditorState() & esBusy) View_.ExitBusy();
    }
    TBusyMode(const TBusyMode&) = delete;
    TBusyMode& operator=(const TBusyMode&) = delete;

   private:
    TLinesViewer& View_;
  };
  // Keeps the window painting during a long operation and refuses input;
  // true to go on, false when the user asked to stop.
  bool CheckAbort(std::int32_t Done);

  // --- search
  // Copies Source, replacing "^^", "^p", "^t" and "^l" (any letter case)
  // by '^', CR LF, TAB and form feed; raises EUserError on another "^x".
  static void TranslateSearchText(const std::string& Source, std::string& Dest);
  const std::string& SearchText() const { return FSearchText; }
  void SetSearchText(const std::string& S);
  std::uint32_t SearchOptions() const { return FSearchOptions; }
  void SetSearchOptions(std::uint32_t Options) { FSearchOptions = Options; }
  // The longest search (and replacement) text; a longer one is cut.
  static constexpr std::size_t MaxSearchText = 255;
  // Text cut to MaxSearchText bytes; a text that knows its characters cuts
  // none of them.
  virtual std::string CutSearchText(std::string Text) const;
  virtual TSearchHit SearchAgain();
  // The caret's row on the screen: global coordinates from the caret's x, one line high.
  QRect CaretScreenRect() const;
  virtual void GotoLine(std::int32_t Line) { MoveCaretToLine(Line); }

  // The caret's place for an input method's window.
  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

  // The interval of the next auto-scroll step for a pointer at (X, Y).
  int AutoScrollInterval(int X, int Y) const;

  // --- events
  TNotifyEvent OnAfterClear;
  TNotifyEvent OnBeforeClear;
  TNotifyEvent OnStateChange;
  TProgressEvent OnProgressEvent;
  TNotifyEvent OnCaretMoved;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TAbortEvent OnAbortRequest;
  TNotifyEvent OnChange;
  TKeyDownEvent OnKeyDown;
  TKeyDownEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // --- text queries (the text viewer implements them)
  virtual std::int64_t ColumnToX(std::int32_t Column) = 0;
  virtual void NextWordStart(TTextPos& Position) = 0;
  virtual void WordStart(TTextPos& Position) = 0;
  virtual void WordEnd(TTextPos& Position) = 0;
  virtual std::int32_t SelectionSize() = 0;
  virtual std::int32_t TextSize() = 0;
  virtual void RestorePosition(std::int32_t Position) = 0;
  virtual TLineInfo GetLineInfo(std::int32_t Line) = 0;
  virtual std::int32_t CaretPosition() = 0;
  virtual bool FindText(const std::string& Text, std::uint32_t Options) = 0;
  // The column at pixel x of the caret line; X is corrected to its start.
  virtual void XToColumn(std::int64_t& X, std::int32_t& Column) = 0;
  // The caret's next and previous column on its line, a whole character away.
  virtual std::int32_t NextColumn(std::int32_t Column) { return Column + 1; }
  virtual std::int32_t PrevColumn(std::int32_t Column) { return Column - 1; }
  virtual std::int32_t PositionOf(TTextPos Position) = 0;
  virtual void CopyToClipboard() = 0;
  virtual std::string CopyStreamText() = 0;
  virtual std::string CopyColumnText() = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  virtual std::int32_t PageToLine(std::int32_t Page) = 0;
  virtual std::int32_t LineToPage(std::int32_t Line) = 0;
  virtual int SetBookmark() = 0;
  virtual void DeleteBookmark(int Handle) = 0;
  virtual void GotoBookmark(int Handle) = 0;
  virtual std::string GetWordAtCaret() = 0;
  virtual std::string GetSelText() = 0;
  virtual std::string GetLineText(std::int32_t Line, std::int32_t Column, std::int32_t Count) = 0;
  virtual void SaveSelectionToFile(const std::string& Name) = 0;
  // Writes the whole text to the file (an existing one is replaced), in busy mode.
  virtual void SaveToFile(const std::string& Name);

 protected:
  // Writes the whole text into a save in progress, in busy mode; the caller commits it.
  virtual void WriteText(TSafeFileWriter& Writer);

  TPrompter& Prompter() { return FPrompter; }

  // Window creation: font and colour applied, bars sized, caret placed.
  virtual void CreateWnd();
  bool WindowCreated() const { return FWindowCreated; }

  virtual void UndefinedKeyHandler();
  virtual void GetKeyHandler(int Index, TKeyHandler& Handler);
  virtual void DoCaretMoved();
  virtual void DoStateChange();
  virtual void FocusGained();
  virtual void FocusLost();
  virtual void ZoomChanged(std::int32_t OldZoom);
  virtual void ColorChanged();
  virtual void FontChanged();
  virtual void HorzScrolled();
  virtual void VertScrolled();
  virtual void PaintRows(std::int32_t Y, std::int32_t FirstLine, std::int32_t Count) = 0;
  virtual void DoClear();
  virtual void UpdateRows();
  virtual void UpdateHorzPage();
  virtual void UpdateMouseCursor(std::int32_t X, std::int32_t Row);
  // Typed text that no key binding took (the editing layer inserts it).
  virtual void KeyPressed(const QString& Text);

  void SetLineHeight(std::int32_t Pixels);
  void UpdatePrintMetrics();
  std::int32_t LinesPerPage() const { return FLinesPerPage; }
  // The mouse pointer flags of the margins at (X, Row).
  TCursorStates MarginCursorFlags(std::int32_t X, bool ScreenWidthWrap) const;
  // Shows what an event handler raised, as the program's default handler does.
  void ShowException(const std::exception& Error);
  template <class F>
  void Guarded(F&& Body) {
    try {
      Body();
    } catch (const std::exception& error) {
      ShowException(error);
    }
  }
  TShiftState ShiftNow() const { return FShiftState; }

  // Set by the text viewer around re-positioning.
  void SetKeepCaretRow(bool On) { FKeepCaretRow = On; }
  void SetAnchor(TTextPos P) { FAnchor = P; }
  void SetReportedCaret(TTextPos P) { FReportedCaret = P; }
  TTextPos ReportedCaret() const { return FReportedCaret; }
  void SetCaretXRaw(std::int32_t X) { FCaretX = X; }
  void SetCaretLineRaw(std::int32_t Line) { FCaretLine = Line; }
  void SetCaretColumnRaw(std::int32_t Column) { FCaretColumn = Column; }
  void SetTopLineRaw(std::int32_t Line) { FTopLine = Line; }
  void SetTotalPages(std::int32_t Pages) { FTotalPages = Pages; }
  void SetAveCharWidth(std::int32_t Width) { FAveCharWidth = std::max<std::int32_t>(1, Width); }

  void PaintRect(const QRect& Rect) override;
  void PaintOverlay(QPainter& Painter, const QRect& Rect) override;
  void ClientResized() override;
  void showEvent(QShowEvent* Event) override;
  bool event(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  bool focusNextPrevChild(bool Next) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void changeEvent(QEvent* Event) override;

  // Movement commands of the keys.
  void CmdCancel();
  void CmdCopy();
  void CmdLeft();
  void CmdRight();
  void CmdWordLeft();
  void CmdWordRight();
  void CmdLineStart();
  void CmdLineEnd();
  void CmdLineUp();
  void CmdLineDown();
  void CmdPageUp();
  void CmdPageDown();
  void CmdTextStart();
  void CmdTextEnd();
  void CmdScrollUp();
  void CmdScrollDown();

 private:
  void TypeText(QString Text);
  class TAbortFilter;

  void RunMove(void (TLinesViewer::*Move)());
  void MoveToPosition(TTextPos Position);
  void AfterLineScroll();
  void ApplySelectionPair(TTextPos Fixed, TTextPos Moving, TSelMode Mode);
  TTextPos FixedSelectionEnd() const;
  void InvalidateSelectionChange(TTextPos OldStart, TTextPos OldEnd, TTextPos NewStart, TTextPos NewEnd);
  void InvalidateLines(std::int32_t FromLine, std::int32_t ToLine);
  std::int32_t LineLengthOf(std::int32_t Line);
  void MouseDown(QMouseEvent* Event, bool DoubleClick);
  void AutoScrollTick();
  void UpdatePointer();
  void ShowMarginLine(int X);

  TPrompter& FPrompter;
  std::unique_ptr<TWinScrollBar> FHorzScrollBar;
  std::unique_ptr<TWinScrollBar> FVertScrollBar;
  TSelectionForce FSelectionForce = 0;
  bool FAutoScroll = false;
  TTextPos FAnchor;
  TTextPos FWordSelStart;
  TTextPos FWordSelEnd;
  std::int32_t FCaretX = 0;
  std::int32_t FCaretRow = 0;
  TTextPos FReportedCaret{-1, -1};
  std::int32_t FDesiredColumn = 0;
  std::int32_t FLineHeight = 1;
  std::int32_t FCaretColumn = 0;
  std::string FSearchText;
  TKeyManager FKeyManager;
  std::vector<TKeyDefinition> FKeyList;
  bool FKeyHandled = false;
  bool FDragMargin = true;
  TLineNumberModes FLineNumberMode = lnFileRelative;
  std::int32_t FCaretLine = 0;
  TLineInfo FLineInfo;
  std::int32_t FLastLine = 0;
  std::int32_t FTotalPages = 1;
  Qt::CursorShape FCursorSave = Qt::IBeamCursor;
  TKeyDefinition FQuickKey = DefaultQuickKey;
  std::uint32_t FSearchOptions = 0;
  TEditorState FEditorState = esEmpty;
  std::int32_t FBusyTotal = 0;
  std::array<double, 6> FPrintMargins{0.5, 0.5, 0.75, 1.0, 0.25, 0.25};
  std::int32_t FLeftMargin = 0;
  std::int32_t FRightMargin = 0;
  TCursorStates FCursorStates = csOwn;
  bool FWPMode = false;
  bool FWantTabs = true;
  bool FKeepCaretRow = false;
  std::int32_t FZoomLevel = 0;
  std::int64_t FHScrollOffset = 0;
  std::int32_t FTopLine = 0;
  std::int32_t FAveCharWidth = 1;
  std::int32_t FVisibleRows = 0;
  std::int32_t FLinesPerPage = 66;
  TTextPos FSelStartPoint;
  TTextPos FSelEndPoint;
  TSelMode FSelMode = smNone;

  TQtTextCanvas FTextCanvas;
  TPaintedCaret* FCaret;
  QTimer FAutoScrollTimer;
  QPoint FLastMousePos;
  QPoint FLastExtendPoint{-1, -1};
  int FMarginLineX = -1;
  TShiftState FShiftState = 0;
  bool FWindowCreated = false;
  bool FPaintErrorPending = false;
  // MoveCaretToLine is placing the caret: the view follows it afterwards.
  bool FPlacingCaret = false;
};

}  // namespace vesnor
