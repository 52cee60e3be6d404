// Copying text out of TTextViewer: the clipboard in plain text and as a
// column block, the selected text and line text as strings, and saving
// the text or the selection to a file.

#include "editor/TextViewer.h"

#include "editor/UserError.h"
#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/SafeFileWriter.h"

#include <algorithm>

namespace vesnor {
namespace {

// Results of GetSelText, GetLineText and GetWordAtCaret read at most this many bytes, and each is
// passed through CutAtCharacter with the text's encoding.
constexpr std::size_t ShortStringMax = 255;
// WriteWithLineBreaks asks CheckAbort only once per this many written lines.
constexpr std::int32_t CheckEveryLines = 100;

}  // namespace

// The buffer's bytes from FSelStartPos to FSelEndPos, line ends included, exactly as stored.
std::string TTextViewer::CopyStreamText() { return FBuffer->GetText(FSelStartPos, SelectionSize()); }

// Each line's bytes between the column's pixel edges, then the text's line end.
std::string TTextViewer::CopyColumnText() {
  // Callers must check the mode first, as SelectionBytes does.
  if (SelMode() != smColumn) throw EInternalError(EditorMessages::NotColumnMode);
  std::string text;
  for (std::int32_t line = SelStartPoint().Line; line <= SelEndPoint().Line; ++line) {
    SeekLine(line);
    // When SeekLine cannot reach the line, the copy stops rather than repeating the line the
    // cursor rests on.
    if (Cur().Line != line) break;
    const std::int32_t from = PositionAtX(FColumnLeftX);
    // If the right edge maps before the left one, the row copies nothing: left 40 and right 38
    // give to = 40 and an empty stretch.
    const std::int32_t to = std::max(from, PositionAtX(FColumnRightX));
    // A form-feed row gives only its line end, so the block still has one line for each selected
    // row.
    if (!Cur().IsFormFeed) text += FBuffer->GetText(from, to - from);
    // Every row, the last included, ends with the line end of the text's first line.
    text += LineEndText(LineEnd());
  }
  return text;
}

std::string TTextViewer::SelectionBytes() { return SelMode() == smColumn ? CopyColumnText() : CopyStreamText(); }

void TTextViewer::CopyToClipboard() {
  if (SelMode() == smNone) return;
  const TBusyMode busy(*this, 0);
  std::unique_ptr<QMimeData> data = std::make_unique<QMimeData>();
  const std::string bytes = SelectionBytes();
  // Other applications get the decoded text; a column selection also carries its undecoded bytes
  // under ColumnClipFormat.
  data->setText(TextOfBytes(bytes));
  if (SelMode() == smColumn)
    data->setData(QString::fromLatin1(ColumnClipFormat),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of the data here; until then the unique_ptr frees it if a step
  // throws.
  QGuiApplication::clipboard()->setMimeData(data.release());
}

std::string TTextViewer::GetSelText() {
  if (SelMode() == smNone || FSelStartPos == FSelEndPos) return {};
  if (SelMode() == smColumn) return CutAtCharacter(CopyColumnText().substr(0, ShortStringMax), FEncoding);
  const std::int32_t count = SelectionSize();
  std::string text = FBuffer->GetText(FSelStartPos, std::min<std::int32_t>(count, ShortStringMax));
  // Only a selection longer than the cap can end inside a character, so only that one goes through
  // CutAtCharacter.
  return count > std::int32_t(ShortStringMax) ? CutAtCharacter(std::move(text), FEncoding) : text;
}

std::string TTextViewer::GetLineText(std::int32_t Line, std::int32_t Column, std::int32_t Count) {
  SeekLine(Line);
  // Column is a byte offset from the line's start; an unreachable line or an out-of-range column
  // yields an empty string.
  if (Cur().Line != Line || Column < 0 || Column >= Cur().Count) return {};
  // For Count 10 at Column 25 of a 30-byte line, n is 5.
  const std::int32_t n = std::min({Count, Cur().Count - Column, static_cast<std::int32_t>(ShortStringMax)});
  return n > 0 ? CutAtCharacter(FBuffer->GetText(Cur().Start + Column, n), FEncoding) : std::string();
}

std::string TTextViewer::GetWordAtCaret() {
  TTextPos start = Caret();
  TTextPos end = Caret();
  WordStart(start);
  WordEnd(end);
  const std::int32_t from = PositionOf(start);
  const std::int32_t to = PositionOf(end);
  // With the caret outside any word, the current search text is returned instead.
  if (to <= from) return SearchText();
  return CutAtCharacter(FBuffer->GetText(from, std::min<std::int32_t>(to - from, ShortStringMax)), FEncoding);
}

// ------------------------------------------------------------------ saving

void TTextViewer::WriteText(TSafeFileWriter& Writer) {
  // A local copy lets the prompt handler choose a mode for this save alone; FSaveMode is left as
  // it was.
  TSaveMode mode = FSaveMode;
  if (OnSaveModePrompt)
    OnSaveModePrompt(this, mode);
  else if (mode == smPrompt)
    mode = smLineBreaks;
  // Only smParagraph writes the text as stored, so a handler that leaves smPrompt still saves with
  // breaks.
  FSaveWithBreaks = mode != smParagraph;
  FLastSaveWithBreaks = FSaveWithBreaks;
  // The flag is cleared even when writing throws, so a later SaveToStream writes the stored text;
  // FLastSaveWithBreaks keeps the choice.
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FSaveWithBreaks};
  TLinesViewer::WriteText(Writer);
}

void TTextViewer::SaveToStream(TStream& Stream) {
  if (FSaveWithBreaks)
    WriteWithLineBreaks(Stream);
  else
    FBuffer->CopyToStream(Stream, 0, TextSize());
}

// One line per layout line, each but the last ended by CR LF. A cancelled
// save raises, so that the old file is left as it was.
void TTextViewer::WriteWithLineBreaks(TStream& Stream) {
  // The count stays still because CheckAbort may run while the buffer is being walked.
  const TFormatHold hold(*this);
  const std::int32_t size = TextSize();
  // CR LF, as the file format of a printed page has it, whatever the text's own.
  constexpr std::string_view lineEnd = "\r\n";
  std::int32_t pos = 0;
  std::int32_t lines = 0;
  while (true) {
    std::int32_t next = pos, count = 0;
    std::int64_t width = 0;
    FBuffer->NextLine(next, width, count);
    const bool formFeed = count == 1 && FBuffer->IsFormFeedAt(pos);
    // Count excludes the break, so the break sits at pos + count; a form-feed row takes no break
    // of its own.
    const bool hasBreak = !formFeed && pos + count < size && FBuffer->IsLineBreakAt(pos + count);
    if (count > 0) FBuffer->CopyToStream(Stream, pos, count);
    // A text that ends in a line break gets CR LF after its last line, and one that does not gets
    // none.
    if (next >= size && !hasBreak && !formFeed) break;
    Stream.Write(lineEnd.data(), static_cast<std::int32_t>(lineEnd.size()));
    pos = next;
    if (++lines % CheckEveryLines == 0 && !CheckAbort(pos)) throw EUserError(EditorMessages::SaveCancelled);
  }
}

void TTextViewer::WriteBytesToFile(const std::string& Name, const std::string& Bytes) {
  TSafeFileWriter::Save(Name, {}, [&Bytes](TSafeFileWriter& Writer) { Writer.Write(Bytes.data(), Bytes.size()); });
}

void TTextViewer::SaveSelectionToFile(const std::string& Name) {
  // A column selection may be saved with equal positions, because its bytes come from pixel edges.
  if (SelMode() == smNone || (FSelStartPos == FSelEndPos && SelMode() != smColumn))
    throw EUserError(EditorMessages::NoTextSelected);
  const TBusyMode busy(*this, 0);
  WriteBytesToFile(Name, SelectionBytes());
}

}  // namespace vesnor
