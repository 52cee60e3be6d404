// What THTMLEditor does for the user beyond plain editing: HTML in colour,
// the tag matching the one whose name holds the caret framed, the end tag
// of the open element completed after "</", and the indentation kept on a
// new line.

#include "editor/HTMLEditor.h"

#include "editor/EditorKeys.h"
#include "editor/SyntaxColours.h"
#include "editor/TextBufferReader.h"

#include <algorithm>

namespace vesnor {
namespace {

// Bytes that cannot be part of a tag's name.
bool EndsName(char B) {
  return B == ' ' || B == '\t' || B == '\r' || B == '\n' || B == '\f' || B == '<' || B == '>' || B == '/';
}

// How far back the quick test looks for the "<" of a name holding the caret.
constexpr std::int32_t NameReach = 256;

}  // namespace

THTMLEditor::~THTMLEditor() {
  SetRunSource(nullptr);
  SetCheckpointLayer(nullptr);
}

void THTMLEditor::SetAids(const TEditorAids& Aids) {
  const bool colouring = Aids.Colouring != FAids.Colouring;
  FAids = Aids;
  if (!colouring) return;
  // Off, the line index keeps no states and the paint asks nothing.
  SetRunSource(nullptr);
  SetCheckpointLayer(FAids.Colouring ? &FColouring : nullptr);
  if (FAids.Colouring) {
    TextCanvas().SetStyleColours(SyntaxColours(palette()));
    SetRunSource(&FColouring);
  }
}

void THTMLEditor::ColorChanged() {
  TextCanvas().SetStyleColours(SyntaxColours(palette()));
  TMimicMemo::ColorChanged();
}

// ------------------------------------------------------------ matching tag

void THTMLEditor::UpdateMatchingTag() {
  const std::int32_t caret = CaretPosition();
  if (caret == FMatchedAt) return;
  FMatchedAt = caret;
  // Only a caret just after "<" or "</" and name bytes can be in a name:
  // anywhere else nothing is lexed.
  bool inName = false;
  for (std::int32_t pos = caret - 1; pos >= std::max(0, caret - NameReach); --pos) {
    const char b = *Buffer()->GetCharPtr(pos);
    if (b == '/') inName = pos > 0 && *Buffer()->GetCharPtr(pos - 1) == '<';
    inName = inName || b == '<';
    if (EndsName(b)) break;
  }
  FMatched.reset();
  if (inName) {
    TTextBufferReader reader(*Buffer());
    FMatched = HTMLTagFinder::MatchingTag(reader, caret, FColouring);
  }
  TMarks marks;
  if (FMatched)
    for (const THTMLTag* tag : {&FMatched->Tag, &FMatched->Match})
      if (tag->NameEnd > tag->NameStart) marks.emplace_back(tag->NameStart, tag->NameEnd);
  SetMarks(std::move(marks));
}

void THTMLEditor::BufferChanged() {
  // Positions of the marks may have moved: they are found again.
  FMatchedAt = -1;
  TMimicMemo::BufferChanged();
}

void THTMLEditor::DoCaretMoved() {
  // Not while the count corrects an estimate: the line cursor is its own.
  if (!LineIndex().Held()) Guarded([this] { UpdateMatchingTag(); });
  TMimicMemo::DoCaretMoved();
}

void THTMLEditor::keyPressEvent(QKeyEvent* Event) {
  TMimicMemo::keyPressEvent(Event);
  Guarded([this] { UpdateMatchingTag(); });
}

void THTMLEditor::mouseReleaseEvent(QMouseEvent* Event) {
  TMimicMemo::mouseReleaseEvent(Event);
  Guarded([this] { UpdateMatchingTag(); });
}

// ------------------------------------------------------------- end tags

void THTMLEditor::KeyPressed(const QString& Text) {
  TMimicMemo::KeyPressed(Text);
  if (FAids.CloseTags && Text == QLatin1String("/")) CloseOpenElement();
}

void THTMLEditor::CloseOpenElement() {
  const std::int32_t caret = CaretPosition();
  if (caret < 2 || HasSelection() || Buffer()->GetText(caret - 2, 2) != "</") return;
  TTextBufferReader reader(*Buffer());
  const std::optional<std::string> name = HTMLTagFinder::OpenElementBefore(reader, caret - 2, FColouring);
  if (!name) return;
  // A step of its own: undo takes the name and ">" back and keeps "</".
  Document().EndStep();
  const std::int32_t inserted = EditInsert(caret, *name + ">");
  Document().EndStep();
  GotoPosition(caret + inserted, false);
  SetAnchor(Caret());
}

// ------------------------------------------------------------ indentation

void THTMLEditor::GetKeyHandler(int Index, TKeyHandler& Handler) {
  if (Index == kiNewLine)
    Handler = [this] { CmdNewLineIndented(); };
  else
    TMimicMemo::GetKeyHandler(Index, Handler);
}

void THTMLEditor::CmdNewLineIndented() {
  const std::int32_t sizeBefore = TextSize();
  CmdNewLine();
  if (!FAids.KeepIndent || TextSize() == sizeBefore) return;
  // The line the break ended: from its start, the blanks it began with.
  const std::int32_t caret = CaretPosition();
  std::int32_t end = caret;
  if (end > 0 && *Buffer()->GetCharPtr(end - 1) == '\n') --end;
  if (end > 0 && *Buffer()->GetCharPtr(end - 1) == '\r') --end;
  if (end <= 0 || *Buffer()->GetCharPtr(end - 1) == '\n') return;
  std::int32_t start = end;
  Buffer()->LineStart(start);
  std::string indent;
  for (std::int32_t pos = start; pos < end; ++pos) {
    const char b = *Buffer()->GetCharPtr(pos);
    if (b != ' ' && b != '\t') break;
    indent += b;
  }
  if (indent.empty()) return;
  // Goes on from the line break's insertion: one undo step with it.
  const std::int32_t inserted = EditInsert(caret, indent);
  GotoPosition(caret + inserted, false);
  SetAnchor(Caret());
  UpdateNow();
}

}  // namespace vesnor
