/*
 * A text viewer widget: it turns keys, input-method text and mouse events into caret moves and
 * callbacks, paints rows through a text canvas, and keeps the caret, the top line and the
 * horizontal offset in step with two scroll bars. Key presses go to FKeyManager, whose bindings
 * SetKey builds from a command table; move commands run through RunMove, and copy and cancel run
 * directly. Caret state is the text line (FCaretLine), its screen row (FCaretRow), its pixel x in
 * the view (FCaretX) and its column, and ScrollToLine and ScrollToX change them together with
 * FTopLine and FHScrollOffset. Geometry work waits for CreateWnd at the first show. Long
 * operations are bracketed by EnterBusy and ExitBusy and call CheckAbort, which pumps the event
 * queue behind a filter.
 */
#include "editor/LinesViewer.h"

#include "editor/QtKeys.h"
#include "editor/SaveStream.h"
#include "editor/UserError.h"
#include "platform/Prompter.h"
#include "textengine/TextErrors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace vesnor {
namespace {

// Lines scrolled per wheel notch: two notches away from the user (angle delta -240, so steps -2)
// move the bar down by 6 lines.
constexpr int WheelLines = 3;

// Rounds to nearest, ties to even: a row more than half visible counts.
std::int32_t RoundHalfEven(std::int32_t Num, std::int32_t Den) {
  // With the default rounding mode, 70 / 20 = 3.5 gives 4 and 50 / 20 = 2.5 gives 2.
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(Num) / Den));
}

}  // namespace

// Only the scroll bars, key bindings and widget flags are set up here; work that needs fonts and
// window geometry waits for CreateWnd.
TLinesViewer::TLinesViewer(TPrompter& Prompter, QWidget* AOwner)
    : TFlickerFreeControl(AOwner), FPrompter(Prompter), FTextCanvas(this), FCaret(new TPaintedCaret(this)) {
  FHorzScrollBar = std::make_unique<TWinScrollBar>(this, sbHorizontal);
  // Once the horizontal bar is hidden while the view is scrolled, nothing is left to scroll back
  // with, so the view returns to x 0.
  FHorzScrollBar->OnChange = [this](TWinScrollBar*) {
    if (FHScrollOffset != 0 && !FHorzScrollBar->Visible()) {
      ScrollToX(0, true);
      InvalidateAll();
    }
  };
  FHorzScrollBar->OnScroll = [this](TWinScrollBar*) { Guarded([this] { HorzScrolled(); }); };
  FVertScrollBar = std::make_unique<TWinScrollBar>(this, sbVertical);
  FVertScrollBar->OnChange = [this](TWinScrollBar*) {
    if (FTopLine != 0 && !FVertScrollBar->Visible()) {
      ScrollToLine(0, true);
      InvalidateAll();
    }
  };
  FVertScrollBar->OnScroll = [this](TWinScrollBar*) { Guarded([this] { VertScrolled(); }); };
  // With no selection mode active, UpdateSelection runs before the bar acts, as wheelEvent does
  // before it scrolls.
  FVertScrollBar->OnBarMessage = [this](TWinScrollBar*) {
    if (FSelMode == smNone) UpdateSelection();
  };

  if (AOwner) resize(AOwner->size());
  FKeyManager.SetQuickKey(DefaultQuickKey);
  // Every key index gets the default from EditorKeys; SetKey drops whatever that index was bound
  // to before.
  for (int index = 0; index < ViewerKeyCount; ++index) SetKey(index, EditorKeys[index].Default);
  FQuickKey = DefaultQuickKey;
  setCursor(FCursorSave);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  UpdatePrintMetrics();

  FAutoScrollTimer.setSingleShot(true);
  // The timer is single-shot: each start gives one AutoScrollTick, which runs through Guarded.
  connect(&FAutoScrollTimer, &QTimer::timeout, this, [this] { Guarded([this] { AutoScrollTick(); }); });
}

TLinesViewer::~TLinesViewer() = default;

// ---------------------------------------------------------------- keys

TKeyDefinition TLinesViewer::Key(int Index) const {
  // An index outside the list gives 0, the value that stands for no key.
  return Index >= 0 && static_cast<std::size_t>(Index) < FKeyList.size() ? FKeyList[Index] : 0;
}

void TLinesViewer::SetKey(int Index, TKeyDefinition NewKey) {
  const auto index = static_cast<std::size_t>(Index);
  // The key this index held loses its binding before the new one is stored, so a reassigned index
  // leaves no stale binding behind.
  if (index < FKeyList.size() && FKeyList[index] != 0) FKeyManager.Bind(FKeyList[index], nullptr);
  // The list grows with zeros: SetKey(3, K) on a list of two entries leaves entries 2 and 3 as 0
  // and K.
  if (index >= FKeyList.size()) FKeyList.resize(index + 1, 0);
  FKeyList[index] = NewKey;
  // Key 0 stands for "no key": no key press produces it.
  if (NewKey == 0) return;
  TKeyHandler handler;
  GetKeyHandler(Index, handler);
  FKeyManager.Bind(NewKey, std::move(handler));
}

void TLinesViewer::SetQuickKey(TKeyDefinition NewKey) {
  FKeyManager.SetQuickKey(NewKey);
  FQuickKey = NewKey;
}

// Bound to any index outside the command table; it throws only when that key is pressed, not when
// it is bound.
void TLinesViewer::UndefinedKeyHandler() { throw EInternalError(EditorMessages::UndefinedKeyHandler); }

void TLinesViewer::GetKeyHandler(int Index, TKeyHandler& Handler) {
  using TMove = void (TLinesViewer::*)();
  // Indexed by key index and sized ViewerKeyCount, so any index that passes the range check below
  // has an entry; CmdCopy stands at both 0 and 2.
  static constexpr std::array<TMove, ViewerKeyCount> Commands{
      &TLinesViewer::CmdCopy,      &TLinesViewer::CmdCancel,    &TLinesViewer::CmdCopy,
      &TLinesViewer::CmdLeft,      &TLinesViewer::CmdRight,     &TLinesViewer::CmdWordLeft,
      &TLinesViewer::CmdWordRight, &TLinesViewer::CmdLineStart, &TLinesViewer::CmdLineEnd,
      &TLinesViewer::CmdLineUp,    &TLinesViewer::CmdLineDown,  &TLinesViewer::CmdPageUp,
      &TLinesViewer::CmdPageDown,  &TLinesViewer::CmdTextStart, &TLinesViewer::CmdTextEnd,
      &TLinesViewer::CmdScrollUp,  &TLinesViewer::CmdScrollDown};
  // An index out of range still gets a handler, one that throws through UndefinedKeyHandler when
  // run.
  if (Index < 0 || Index >= ViewerKeyCount) {
    Handler = [this] { UndefinedKeyHandler(); };
    return;
  }
  const TMove command = Commands[Index];
  // Copy and Cancel work on the selection; the rest are caret moves, which
  // update the selection around them.
  if (Index == kiAltCopy || Index == kiCopy || Index == kiCancel)
    Handler = [this, command] { (this->*command)(); };
  else
    Handler = [this, command] { RunMove(command); };
}

// Does nothing in this class; text that reaches it is dropped here.
void TLinesViewer::KeyPressed(const QString&) {}

void TLinesViewer::keyPressEvent(QKeyEvent* Event) {
  // Updated on both press and release, so FShiftState follows the modifiers even when a bare
  // modifier is pressed.
  FShiftState = ShiftStateFromQt(Event->modifiers());
  if (IsModifierKey(Event->key())) return;  // a bare modifier spends no prefix
  // A key with no virtual code (vk 0) is dispatched only while a quick prefix is pending, so that
  // the prefix still spends it.
  TKeyDefinition vk = VirtualKeyFromQt(Event->key(), Event->modifiers());
  if (OnKeyDown) OnKeyDown(this, vk, FShiftState);
  // Cleared before dispatch; the check below reads what this key alone left in it.
  FKeyHandled = false;
  // The caret's line as the text lays it out now: loading a file replaces
  // the text under a caret that has not moved.
  Guarded([&] { FLineInfo = GetLineInfo(FCaretLine); });
  // The key after the quick prefix is spent by it, bound or not.
  const bool afterPrefix = FKeyManager.QuickPending();
  Guarded([&] { FKeyHandled = (vk != 0 || afterPrefix) && FKeyManager.Dispatch(vk, FShiftState); });
  // A key a binding took never types a character, nor does an Alt chord.
  if (FKeyHandled || afterPrefix || Event->text().isEmpty() || !KeyTypesText(Event->modifiers())) return;
  // An unbound printable key without Alt, such as Shift+A, ends here and types its text.
  TypeText(Event->text());
}

void TLinesViewer::keyReleaseEvent(QKeyEvent* Event) {
  FShiftState = ShiftStateFromQt(Event->modifiers());
  // A bare modifier is not reported to OnKeyUp, matching keyPressEvent; the base class gets every
  // release.
  if (OnKeyUp && !IsModifierKey(Event->key())) {
    TKeyDefinition vk = VirtualKeyFromQt(Event->key(), Event->modifiers());
    OnKeyUp(this, vk, FShiftState);
  }
  TFlickerFreeControl::keyReleaseEvent(Event);
}

// Characters composed by an input method arrive here instead of as keys.
void TLinesViewer::inputMethodEvent(QInputMethodEvent* Event) {
  // Only committed text is typed; the preedit string of a composition in progress is not shown.
  if (!Event->commitString().isEmpty()) TypeText(Event->commitString());
  Event->accept();
}

// Each character goes past OnKeyPress, which may change or drop it.
void TLinesViewer::TypeText(QString Text) {
  // A character OnKeyPress sets to null is dropped: for "ab" with 'a' nulled, only "b" is kept,
  // and if every character is dropped KeyPressed is not called.
  if (OnKeyPress) {
    QString kept;
    for (QChar ch : Text) {
      OnKeyPress(this, ch);
      if (!ch.isNull()) kept += ch;
    }
    Text = kept;
  }
  if (!Text.isEmpty()) Guarded([&] { KeyPressed(Text); });
}

// The mouse events reach their handlers before the control acts on them.
bool TLinesViewer::event(QEvent* Event) {
  // The handlers only watch: the event always goes on to the base class afterwards, whatever they
  // do.
  const QEvent::Type type = Event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(Event);
    const QPoint at = mouse->position().toPoint();
    const TShiftState shift = ShiftStateFromQt(mouse->modifiers());
    if (type == QEvent::MouseButtonPress && OnMouseDown) OnMouseDown(this, mouse->button(), shift, at.x(), at.y());
    if (type == QEvent::MouseButtonRelease && OnMouseUp) OnMouseUp(this, mouse->button(), shift, at.x(), at.y());
    if (type == QEvent::MouseMove && OnMouseMove) OnMouseMove(this, shift, at.x(), at.y());
  }
  return TFlickerFreeControl::event(Event);
}

QVariant TLinesViewer::inputMethodQuery(Qt::InputMethodQuery Query) const {
  // The input method places its candidate window at the caret's rectangle.
  if (Query == Qt::ImCursorRectangle) return FCaret->Rect();
  if (Query == Qt::ImEnabled) return true;
  return TFlickerFreeControl::inputMethodQuery(Query);
}

bool TLinesViewer::focusNextPrevChild(bool Next) {
  // Tab is a key of the text while WantTabs holds.
  return FWantTabs ? false : TFlickerFreeControl::focusNextPrevChild(Next);
}

void TLinesViewer::ShowException(const std::exception& Error) {
  // The exception's message is converted from the local 8-bit encoding.
  FPrompter.MessageDlg(QString::fromLocal8Bit(Error.what()), TMsgDlgType::mtError, mbOK);
}

// ------------------------------------------------------------ creation

void TLinesViewer::showEvent(QShowEvent* Event) {
  TFlickerFreeControl::showEvent(Event);
  // CreateWnd runs only at the first show; FWindowCreated then lets the font, palette and resize
  // handlers act.
  if (!FWindowCreated) CreateWnd();
}

void TLinesViewer::CreateWnd() {
  // Set first so that FontChanged and UpdateRows, called next, already restore the caret's
  // position.
  FWindowCreated = true;
  ColorChanged();
  FontChanged();
  FHorzScrollBar->UpdateVisibility();
  FVertScrollBar->UpdateVisibility();
  UpdateRows();
  UpdateHorzPage();
  UpdateCaretPos();
}

void TLinesViewer::changeEvent(QEvent* Event) {
  TFlickerFreeControl::changeEvent(Event);
  // Font and palette changes before creation are skipped; CreateWnd applies the current ones.
  if (!FWindowCreated) return;
  if (Event->type() == QEvent::FontChange) Guarded([this] { FontChanged(); });
  if (Event->type() == QEvent::PaletteChange) ColorChanged();
}

void TLinesViewer::ClientResized() {
  if (!FWindowCreated) return;
  Guarded([this] {
    UpdateRows();
    UpdateHorzPage();
  });
}

// ------------------------------------------------------------ geometry

void TLinesViewer::ColorChanged() { InvalidateAll(); }

void TLinesViewer::FontChanged() {
  QFont font = this->font();
  // Zoom steps double or halve the pixel size: 12 pixels at zoom 2 give 48, at zoom -1 give 6; a
  // point size of 10 at zoom -1 gives 5. Both are held at 1 or more.
  const auto scale = [this](int size) { return FZoomLevel >= 0 ? size << FZoomLevel : size >> -FZoomLevel; };
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, scale(font.pixelSize())));
  else
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * std::pow(2.0, FZoomLevel)));
  // The caret's text position is read before the metrics change and restored after, since rows and
  // columns move with the font.
  const bool restore = FWindowCreated;
  const std::int32_t position = restore ? CaretPosition() : 0;
  // The zoomed copy goes only to the canvas; the widget's own font stays as it was, so zoom levels
  // do not compound.
  FTextCanvas.SetFont(font);
  FAveCharWidth = FTextCanvas.AverageCharWidth();
  FHorzScrollBar->SetClickSize(FAveCharWidth);
  SetLineHeight(FTextCanvas.Height() + FTextCanvas.ExternalLeading());
  UpdatePrintMetrics();
  if (restore) RestorePosition(position);
  InvalidateAll();
}

void TLinesViewer::SetLineHeight(std::int32_t Pixels) {
  // Held at 1 or more, since UpdateRows, PaintRect and InvalidateRows divide or multiply by it.
  FLineHeight = std::max<std::int32_t>(1, Pixels);
  FTextCanvas.SetLineHeight(FLineHeight);
  // The caret is recreated at the new height only while it exists, that is while the viewer has
  // focus.
  if (hasFocus() && FCaret->Exists()) {
    FCaret->Create(0, FLineHeight);
    UpdateCaretPos();
    FCaret->Show();
  }
  UpdateRows();
  InvalidateAll();
}

void TLinesViewer::UpdateRows() {
  // A row more than half visible counts: 70 pixels at 20 per row give 4 rows, 66 pixels give 3.
  FVisibleRows = RoundHalfEven(ClientHeight(), FLineHeight);
  FVertScrollBar->SetPageSize(FVisibleRows);
  if (FWindowCreated) RestorePosition(CaretPosition());
}

void TLinesViewer::UpdateHorzPage() { FHorzScrollBar->SetPageSize(ClientWidth()); }

// There is no printer here: a page holds the 66 lines of a plain page.
void TLinesViewer::UpdatePrintMetrics() { FLinesPerPage = 66; }

void TLinesViewer::SetLeftMargin(std::int32_t V) {
  // The left margin stays between 0 and the client width less 2: with a width of 100, 150 becomes
  // 98 and -5 becomes 0.
  FLeftMargin = std::max(0, std::min(ClientWidth() - 2, V));
  UpdateHorzPage();
}

void TLinesViewer::SetRightMargin(std::int32_t V) {
  // The right margin stays between 1 and the client width less 1: with a width of 100, 0 becomes
  // 1.
  FRightMargin = std::max(1, std::min(ClientWidth() - 1, V));
  UpdateHorzPage();
}

void TLinesViewer::SetZoom(std::int32_t V) {
  // Qt gives -1 for whichever of point size and pixel size the font does not use, so zooming out
  // is refused only once the size in use is below 2.
  if (V < FZoomLevel && FTextCanvas.Font().pointSizeF() < 2 && FTextCanvas.Font().pixelSize() < 2) return;
  if (V == FZoomLevel) return;
  const std::int32_t old = FZoomLevel;
  FZoomLevel = V;
  // Before creation the level is only stored; CreateWnd's FontChanged applies it.
  if (FWindowCreated) FontChanged();
  ZoomChanged(old);
}

// Does nothing in this class.
void TLinesViewer::ZoomChanged(std::int32_t) {}

void TLinesViewer::SetLineNumberMode(TLineNumberModes Mode) {
  FLineNumberMode = Mode;
  // The line number display depends on the mode, so the caret-moved notice is sent again.
  DoCaretMoved();
}

void TLinesViewer::SetLastLine(std::int32_t Line) {
  FLastLine = Line;
  FTotalPages = FLastLine / std::max(1, FLinesPerPage) + 1;
  FVertScrollBar->SetLimit(Line);
}

void TLinesViewer::InvalidateRows(std::int32_t FromRow, std::int32_t ToRow) {
  // Reversed rows are swapped, then clipped to 0 through FVisibleRows, where the last of these may
  // be a partial row.
  if (ToRow < FromRow) std::swap(FromRow, ToRow);
  FromRow = std::max(0, FromRow);
  ToRow = std::min(ToRow, FVisibleRows);
  if (ToRow < FromRow) return;
  // ToRow is inclusive: rows 2 to 5 invalidate four row heights.
  update(QRect(0, FromRow * FLineHeight, ClientWidth(), (ToRow - FromRow + 1) * FLineHeight));
}

void TLinesViewer::InvalidateLines(std::int32_t FromLine, std::int32_t ToLine) {
  // Lines above the top give negative rows, which InvalidateRows clips.
  InvalidateRows(FromLine - FTopLine, ToLine - FTopLine);
}

void TLinesViewer::InvalidateAll() { update(ClientRect()); }

// ------------------------------------------------------------ painting

void TLinesViewer::PaintRect(const QRect& Rect) {
  if (FEditorState & esNoPaint) return;
  // Rows touched by integer division: top 25 and height 30 at 20 per row give rows 1 to 2; a
  // rectangle ending exactly on a row boundary adds one more row.
  const std::int32_t first = Rect.top() / FLineHeight;
  const std::int32_t last = (Rect.top() + Rect.height()) / FLineHeight;
  // The caret needs no hiding: it is painted over the finished rows.
  FTextCanvas.SetPainter(Canvas());
  // Detaches the painter on every way out, exception or return, so the canvas never keeps a
  // painter past this paint.
  struct TDetach {
    TLinesViewer* Self;
    ~TDetach() { Self->FTextCanvas.SetPainter(nullptr); }
  } detach{this};
  try {
    PaintRows(first * FLineHeight, FTopLine + first, last - first + 1);
  } catch (const std::exception& error) {
    // Not shown from inside the paint: the message box would expose the
    // window and paint again. Once, after the paint, while none is up.
    if (FPaintErrorPending) return;
    FPaintErrorPending = true;
    // The message is copied, since the exception does not outlive the catch; further paint errors
    // are dropped until ShowException has returned.
    QTimer::singleShot(0, this, [this, message = std::string(error.what())] {
      ShowException(std::runtime_error(message));
      FPaintErrorPending = false;
    });
  }
}

void TLinesViewer::PaintOverlay(QPainter& Painter, const QRect&) {
  FCaret->Paint(Painter);
  // Difference mode inverts the pixels under the margin line, so it shows on any background; a
  // negative FMarginLineX draws none.
  if (FMarginLineX >= 0) {
    Painter.save();
    Painter.setCompositionMode(QPainter::CompositionMode_Difference);
    Painter.fillRect(QRect(FMarginLineX, 0, 1, ClientHeight()), Qt::white);
    Painter.restore();
  }
}

void TLinesViewer::SetRedraw(bool On) {
  FHorzScrollBar->SetActive(On);
  FVertScrollBar->SetActive(On);
  SetRedrawOn(On);
  // UpdateCaretPos does nothing while redraw is off, so the caret is placed again and everything
  // repainted when it comes back on.
  if (On) {
    InvalidateAll();
    UpdateCaretPos();
  }
}

// --------------------------------------------------------------- caret

void TLinesViewer::UpdateCaretPos() {
  if (!RedrawOn()) return;
  // A caret at the client width is drawn one pixel in: with a width of 300, x 300 becomes 299.
  const std::int32_t x = FCaretX >= ClientWidth() ? FCaretX - 1 : FCaretX;
  FCaret->SetPos(QPoint(x + FLeftMargin, FCaretRow * FLineHeight));
}

void TLinesViewer::SetCaretColumn(std::int32_t Column) {
  FCaretColumn = Column;
  // An explicit column also becomes the column that vertical moves aim for.
  FDesiredColumn = Column;
  // During a search only the column is recorded; SearchAgain brings the view along afterwards.
  if (FEditorState & esSearching) return;
  ScrollToX(ColumnToX(Column), false);
  UpdateCaretPos();
}

// X is a pixel in the text's own coordinates, FHScrollOffset the first text pixel shown and
// FCaretX the caret relative to it. With FollowView the view goes to X and the caret keeps its
// text position; otherwise the view moves only as far as needed to show X.
void TLinesViewer::ScrollToX(std::int64_t X, bool FollowView) {
  const std::int64_t limit = FHorzScrollBar->Limit();
  const std::int32_t width = ClientWidth();
  X = std::clamp<std::int64_t>(X, 0, std::max<std::int64_t>(0, limit + FLeftMargin));
  std::int64_t offset = FHScrollOffset;
  if (FollowView) {
    offset = std::max<std::int64_t>(0, std::min<std::int64_t>(X, limit - width));
    // The caret stays on its text pixel while the view moves, clamped to the visible span: offset
    // 0 to 50 moves FCaretX from 100 to 50.
    FCaretX = static_cast<std::int32_t>(std::clamp<std::int64_t>(FCaretX + FHScrollOffset - offset, -FLeftMargin,
                                                                 std::max(-FLeftMargin, width - FLeftMargin - 1)));
  } else if (X > FHScrollOffset) {
    if (X < FHScrollOffset + width - 1 - FLeftMargin) {
      FCaretX = static_cast<std::int32_t>(X - FHScrollOffset);
    } else {
      // Width 300, margin 10, offset 0, X 400: 400 is not below 289, so the offset becomes 111 and
      // FCaretX 289, which add up to 400.
      offset = X - (width - 1) + FLeftMargin;
      FCaretX = width - 1 - FLeftMargin;
    }
  } else {
    // X at or left of the shown part becomes its first pixel, with the caret at 0.
    offset = X;
    FCaretX = 0;
  }
  if (offset != FHScrollOffset) InvalidateAll();
  FHScrollOffset = offset;
  FHorzScrollBar->SetPosition(offset);
}

// Puts text line Line on screen and sets FTopLine and FCaretRow. With KeepRow (bar moved) the top
// follows Line less the caret row, and the caret stays on its text line while it remains on
// screen, else goes to the nearest edge row. Top 40, row 3, bar to 47: Line is 50, the top becomes
// 47 and row -4 is clamped to 0.
void TLinesViewer::ScrollToLine(std::int32_t Line, bool KeepRow) {
  const auto limit = static_cast<std::int32_t>(FVertScrollBar->Limit());
  const std::int32_t rows = std::max(1, FVisibleRows);
  // The client height is not a whole number of rows: 70 pixels give 4 rows of 20, which need 80.
  const bool partial = ClientHeight() < rows * FLineHeight;
  const std::int32_t L = std::min(Line, limit);
  std::int32_t R = FCaretRow;
  std::int32_t T = FTopLine;
  if (KeepRow) {
    if (L > R)
      T = limit >= rows ? std::min(L - R, limit - (rows - 1)) : 0;
    else
      T = 0;
    if (T == FTopLine)
      R = std::max(0, L - T);
    else if (std::abs(T - FTopLine) < rows)
      R = std::clamp(FTopLine - T + R, 0, rows - 1);
    else
      R = T > FTopLine ? rows - 1 : 0;
  } else {
    if (L < 0) {
      T = 0;
      R = 0;
    } else if (limit < rows + L && limit > rows && L < FTopLine) {
      // Near the end the last page is shown.
      T = limit - rows + 1;
      R = L - T;
    } else if (FKeepCaretRow && R >= 0 && R < rows) {
      // The caret keeps its row unless that would put the top above the
      // text (a wrapped line became one): then it goes up with its line.
      T = std::max(0, L - R);
      R = L - T;
    } else if (L >= FTopLine + rows - 1) {
      T = L - rows + 1;
      R = rows - 1;
    } else if (L >= FTopLine) {
      R = L - FTopLine;
    } else {
      T = L;
      R = 0;
    }
    // The caret's row must be whole.
    if (R == rows - 1 && partial && rows > 1) {
      ++T;
      --R;
    }
  }

  // Only the numbers and the bar are set here; nothing is scrolled or invalidated.
  if (FKeepCaretRow) {
    FTopLine = T;
    FCaretRow = R;
    FVertScrollBar->SetPosition(T);
    return;
  }
  if (R >= rows && ClientHeight() % FLineHeight != 0) {
    ++T;
    --R;
    InvalidateAll();
  } else if (T != FTopLine) {
    if (std::abs(T - FTopLine) < rows) {
      // Move what is on screen; only the uncovered strip is painted anew.
      const QRect caret = FCaret->Rect();
      update(caret);
      // dy is positive when the top moves up: top 10 to 7 at 20 pixels per row moves the pixels
      // down 60.
      const int dy = (FTopLine - T) * FLineHeight;
      scroll(0, dy, ClientRect());
      update(caret.translated(0, dy));
    } else {
      InvalidateAll();
    }
  }
  FTopLine = T;
  FCaretRow = R;
  FVertScrollBar->SetPosition(T);
}

void TLinesViewer::MoveCaretToLine(std::int32_t Line) {
  // Held between 0 and the last line.
  Line = std::clamp(Line, 0, std::max(0, FLastLine));
  FCaretLine = Line;
  {
    // Reading the line may correct an estimated last line, which may hide
    // the vertical bar and report a scroll: that must not put the caret
    // back on the row it is leaving.
    const QScopedValueRollback<bool> placing(FPlacingCaret, true);
    // While set, VertScrolled returns at once; the rollback restores the flag even if GetLineInfo
    // throws.
    FLineInfo = GetLineInfo(Line);
  }
  // During a search only the caret's line and its info are set.
  if (FEditorState & esSearching) return;
  ScrollToLine(Line, false);
  std::int64_t x = 0;
  if (!FWPMode || FSelMode == smColumn) {
    // The caret keeps its pixel x, in virtual space past a short line's end.
    x = FHScrollOffset + FCaretX;
    XToColumn(x, FCaretColumn);
  } else if (FDesiredColumn < FLineInfo.LineLength) {
    FCaretColumn = FDesiredColumn;
    x = ColumnToX(FCaretColumn);
  } else {
    FCaretColumn = FLineInfo.LineLength;
    x = FLineInfo.LineEndX;
  }
  ScrollToX(x, false);
  UpdateCaretPos();
}

void TLinesViewer::MoveCaretToPoint(std::int32_t X, std::int32_t Row) {
  FCaretX = 0;
  // The client pixel becomes a text pixel: margin 10, offset 50 and X 110 give 150, held between 0
  // and the bar's limit.
  std::int64_t x =
      std::clamp<std::int64_t>(X - FLeftMargin + FHScrollOffset, 0, std::max<std::int64_t>(0, FHorzScrollBar->Limit()));
  MoveCaretToLine(FTopLine + Row);
  XToColumn(x, FCaretColumn);
  FDesiredColumn = FCaretColumn;
  // A point more than an average character width right of the client area uses the FollowView
  // rule; other points bring the caret into view.
  ScrollToX(x, X > ClientWidth() + FAveCharWidth);
  UpdateCaretPos();
}

void TLinesViewer::HorzScrolled() {
  // The view takes the bar's position; the caret keeps its text x, clamped into view, and its
  // column is read from that x.
  ScrollToX(FHorzScrollBar->Position(), true);
  std::int64_t x = FHScrollOffset + FCaretX;
  XToColumn(x, FCaretColumn);
  UpdateCaretPos();
}

void TLinesViewer::VertScrolled() {
  // Skipped while MoveCaretToLine reads a line, so the bar's notice does not move the caret back.
  if (FPlacingCaret) return;
  ScrollToLine(static_cast<std::int32_t>(FVertScrollBar->Position()) + FCaretRow, true);
  FCaretLine = FTopLine + FCaretRow;
  FLineInfo = GetLineInfo(FCaretLine);
  UpdateCaretPos();
}

void TLinesViewer::wheelEvent(QWheelEvent* Event) {
  // One step per 120 units: smaller deltas from fine-grained wheels give 0 and are ignored; -240
  // gives -2 and moves the bar down 6 lines.
  const int steps = Event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (steps == 0 || !FVertScrollBar->Visible()) return;
  Guarded([&] {
    if (FSelMode == smNone) UpdateSelection();
    // Held at 0 or more; the upper end is left to ScrollToLine, which holds the line at the bar's
    // limit.
    FVertScrollBar->SetPosition(std::max<std::int64_t>(0, FVertScrollBar->Position() - steps * WheelLines));
    VertScrolled();
  });
  Event->accept();
}

// --------------------------------------------------------------- state

void TLinesViewer::SetState(TEditorState Flags, bool On) {
  const auto state = static_cast<TEditorState>(On ? FEditorState | Flags : FEditorState & ~Flags);
  // Unchanged flags send no notice.
  if (state == FEditorState) return;
  FEditorState = state;
  DoStateChange();
}

void TLinesViewer::DoStateChange() {
  // Only the focused viewer reports; focus changes report explicitly from FocusGained and
  // FocusLost.
  if (OnStateChange && hasFocus()) OnStateChange(this);
}

void TLinesViewer::DoCaretMoved() {
  if (OnCaretMoved) OnCaretMoved(this);
}

void TLinesViewer::focusInEvent(QFocusEvent* Event) {
  TFlickerFreeControl::focusInEvent(Event);
  FocusGained();
}

void TLinesViewer::focusOutEvent(QFocusEvent* Event) {
  TFlickerFreeControl::focusOutEvent(Event);
  FocusLost();
}

void TLinesViewer::FocusGained() {
  // The caret exists only while the viewer has focus: created here, destroyed in FocusLost.
  FCaret->Create(0, FLineHeight);
  UpdateCaretPos();
  FCaret->Show();
  DoStateChange();
  if (OnEnter) OnEnter(this);
}

void TLinesViewer::FocusLost() {
  FCaret->Hide();
  FCaret->Destroy();
  DoStateChange();
  if (OnExit) OnExit(this);
}

void TLinesViewer::Clear() {
  if (OnBeforeClear) OnBeforeClear(this);
  DoClear();
  if (OnAfterClear) OnAfterClear(this);
}

void TLinesViewer::DoClear() {
  FAnchor = FWordSelStart = FWordSelEnd = TTextPos{};
  FTopLine = 0;
  SetSelection({}, {}, smNone);
  // Only the insert and clipboard flags survive a clear; esEmpty is added when the text is empty.
  auto state = static_cast<TEditorState>(FEditorState & (esInsert | esClipboardText));
  if (TextSize() == 0) state |= esEmpty;
  if (state != FEditorState) {
    FEditorState = state;
    DoStateChange();
  }
  MoveCaretToLine(0);
  SetCaretColumn(0);
  SetLastLine(0);
  FReportedCaret = TTextPos{-1, -1};  // reported anew at the next idle moment
  FHorzScrollBar->SetLimit(0);
  FVertScrollBar->SetLimit(0);
  FLineInfo.SectionNumber = 0;
  FLineInfo.SectionStartLine = 0;
  FTotalPages = 1;
  // Back to zoom 0, which goes through FontChanged once the window exists.
  SetZoom(0);
  // The horizontal range is the window's width again: a text loaded next
  // into this window (a wrapped one never widens it) must leave the caret
  // room right of its lines, not hold every click at x 0.
  UpdateHorzPage();
  InvalidateAll();
}

// ----------------------------------------------------------- busy mode

void TLinesViewer::EnterBusy(std::int32_t Total) {
  // Busy mode does not nest: a second EnterBusy throws, as does ExitBusy without one. Progress 0
  // of Total is reported only for a positive Total.
  if (FEditorState & esBusy) throw EInternalError(EditorMessages::EnterBusyTwice);
  SetCursorState(csBusy, true);
  FBusyTotal = Total;
  SetState(esBusy, true);
  if (Total > 0 && OnProgressEvent) {
    bool cancel = false;
    OnProgressEvent(this, 0, Total, cancel);
  }
}

void TLinesViewer::ExitBusy() {
  if (!(FEditorState & esBusy)) throw EInternalError(EditorMessages::ExitBusyNotBusy);
  SetCursorState(csBusy, false);
  // The parent window is activated only when it is enabled and visible.
  if (QWidget* parent = parentWidget(); parent && parent->isEnabled() && parent->isVisible()) parent->activateWindow();
  SetState(esBusy, false);
  if (FBusyTotal > 0 && OnProgressEvent) {
    bool cancel = false;
    OnProgressEvent(this, FBusyTotal, FBusyTotal, cancel);
  }
}

// While a long operation pumps the queue: the cancel key asks to stop,
// other keys and mouse buttons are refused with a beep, a quit request
// stops the operation and is passed on afterwards.
class TLinesViewer::TAbortFilter : public QObject {
 public:
  // A cancel key of 0 cancels nothing: every key press then beeps.
  explicit TAbortFilter(TKeyDefinition CancelKey) : FCancelKey(CancelKey & KeyCodeMask) {}
  bool Abort = false;
  bool Quit = false;

 protected:
  // Returning true swallows the event; paint, timer and other events pass, so the window keeps
  // painting. Shortcuts are swallowed so no command runs during the operation.
  bool eventFilter(QObject*, QEvent* Event) override {
    switch (Event->type()) {
      case QEvent::Quit:
        Abort = Quit = true;
        return true;
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (IsModifierKey(key->key())) return true;
        if (FCancelKey != 0 && VirtualKeyFromQt(key->key(), key->modifiers()) == FCancelKey)
          Abort = true;
        else
          QApplication::beep();
        return true;
      }
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        QApplication::beep();
        return true;
      default:
        return false;
    }
  }

 private:
  TKeyDefinition FCancelKey;
};

// True means carry on. The filter sees only the events this processEvents call delivers and is
// removed before it goes out of scope; a swallowed quit request is posted again once the filter is
// gone.
bool TLinesViewer::CheckAbort(std::int32_t Done) {
  TAbortFilter filter(CancelKey());
  qApp->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&filter);
  if (filter.Quit) QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
  bool abort = filter.Abort;
  if (abort && OnAbortRequest) {
    std::int16_t response = 0;
    OnAbortRequest(this, response);
    // A cancel request stands unless OnAbortRequest exists, in which case only AbortResponseYes
    // stops.
    abort = response == AbortResponseYes;
  }
  // Progress is reported only when not already stopping and a total was given; the handler's
  // cancel also stops.
  if (!abort && FBusyTotal >= 1 && OnProgressEvent) {
    bool cancel = false;
    OnProgressEvent(this, Done, FBusyTotal, cancel);
    abort = cancel;
  }
  return !abort;
}

// -------------------------------------------------------------- search

void TLinesViewer::TranslateSearchText(const std::string& Source, std::string& Dest) {
  Dest.clear();
  Dest.reserve(Source.size());
  for (std::size_t i = 0; i < Source.size(); ++i) {
    const char c = Source[i];
    // A caret starts an escape: ^^ gives a caret, ^p CR LF, ^t a tab, ^l a form feed, in either
    // case; "a^pb" becomes "a", CR, LF, "b". A caret at the very end stays literal.
    if (c != '^' || i + 1 == Source.size()) {
      Dest += c;
      continue;
    }
    switch (Source[++i]) {
      case '^':
        Dest += '^';
        break;
      case 'p':
      case 'P':
        Dest += "\r\n";
        break;
      case 't':
      case 'T':
        Dest += '\t';
        break;
      case 'l':
      case 'L':
        Dest += '\f';
        break;
      default:
        // Any other letter after a caret is refused with a user error.
        throw EUserError(EditorMessages::UnknownSearchCharacter);
    }
  }
}

std::string TLinesViewer::CutSearchText(std::string Text) const {
  // Cut after translation, so each ^p counts as its two bytes.
  if (Text.size() > MaxSearchText) Text.resize(MaxSearchText);
  return Text;
}

void TLinesViewer::SetSearchText(const std::string& S) {
  std::string translated;
  TranslateSearchText(S, translated);
  FSearchText = CutSearchText(std::move(translated));
  // esSearchText tells whether there is anything to search again.
  SetState(esSearchText, !FSearchText.empty());
}

TSearchHit TLinesViewer::SearchAgain() {
  // A search already running is not started again: a beep and an empty hit.
  if (FEditorState & esSearching) {
    QApplication::beep();
    return {};
  }
  bool found = false;
  SetState(esSearching, true);
  try {
    // The busy mode ends with the try block, before esSearching is cleared; on an exception the
    // flag is cleared and the exception passed on.
    const TBusyMode busy(*this, TextSize());
    found = FindText(FSearchText, FSearchOptions);
  } catch (...) {
    SetState(esSearching, false);
    throw;
  }
  SetState(esSearching, false);
  // The caret moved during the search without the view: follow it now.
  SetCaretColumn(FCaretColumn);
  MoveCaretToLine(FCaretLine);
  InvalidateAll();
  return {found, CaretScreenRect()};
}

QRect TLinesViewer::CaretScreenRect() const {
  // In screen coordinates: one pixel wide and a line high at the caret.
  return QRect(mapToGlobal(QPoint(FCaretX + FLeftMargin, FCaretRow * FLineHeight)), QSize(1, FLineHeight));
}

// ---------------------------------------------------------------- file

void TLinesViewer::SaveToFile(const std::string& Name) {
  TSafeFileWriter Writer(Name);
  WriteText(Writer);
  // Commit is reached only when WriteText returned without throwing.
  Writer.Commit();
}

void TLinesViewer::WriteText(TSafeFileWriter& Writer) {
  TSaveStream stream(Writer);
  // The busy mode, declared after the stream, ends before the stream is destroyed.
  const TBusyMode busy(*this, TextSize());
  SaveToStream(stream);
}

}  // namespace vesnor
