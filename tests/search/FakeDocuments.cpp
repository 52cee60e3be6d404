/*
 * Implements the fake editor windows that the search command tests run against. Each window holds
 * a real edit stream, either over a file opened read-only or over text in memory. It also has a
 * caret, a selection and a line end taken from its first line break. Adding or opening a window
 * makes it the active one. Search and ReplaceAll work on the active window's selection and caret
 * the way the editor control does, so the commands' repeated calls see the same effects as in the
 * editor.
 */
#include "FakeDocuments.h"

#include "platform/ByteText.h"
#include "textengine/ByteStream.h"

namespace vesnor::test {

namespace {

// The line end of the first line break, CR LF when there is none.
TLineEnd LineEndOf(const std::string& text) {
  // LF only when the first '\n' has no '\r' before it. "a\nb" gives LF, "a\r\nb" gives CRLF, and
  // text with no '\n' gives CRLF.
  const std::size_t lf = text.find('\n');
  return lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? TLineEnd::leLF : TLineEnd::leCRLF;
}

}  // namespace

// The caret goes to the selection's end, so an empty selection at `to` leaves the caret there.
void TFakeDocument::Select(std::int32_t from, std::int32_t to) {
  SelStart = from;
  SelEnd = to;
  Caret = to;
}

// The file is opened read-only through its file-system bytes. Edits stay in the stream, so the
// file on disk is unchanged until something saves it.
TFakeDocument& TFakeDocuments::OpenOnDisk(const QString& fileName) {
  auto doc = std::make_unique<TFakeDocument>();
  doc->FileName = fileName;
  doc->Text.SetStream(std::make_unique<TFileStream>(FileSystemName(fileName).toStdString(), TFileMode::fmOpenRead));
  doc->LineEnd = LineEndOf(doc->Bytes());
  Docs.push_back(std::move(doc));
  ActiveIndex = Count() - 1;
  return *Docs.back();
}

// The text lives in a memory stream. The line end is judged from the text given.
TFakeDocument& TFakeDocuments::Add(const QString& fileName, const std::string& text) {
  auto doc = std::make_unique<TFakeDocument>();
  doc->FileName = fileName;
  doc->Text.SetStream(std::make_unique<TMemoryStream>(text));
  doc->LineEnd = LineEndOf(text);
  Docs.push_back(std::move(doc));
  ActiveIndex = Count() - 1;
  return *Docs.back();
}

void TFakeDocuments::StartAtTop(int index) {
  ActiveIndex = index;
  (*this)[index].Select(0, 0);
}

// As the editor control: a replace first takes a selection that is exactly
// the text; the search starts one byte into a selection, else at the caret.
bool TFakeDocuments::Search(int index, const std::string& text, TFindOptions options, const std::string& replacement) {
  // A replace happens only when the selection is exactly the search text. After it, the caret sits
  // just past the replacement with an empty selection. Closing the undo group makes each
  // replacement its own undo step.
  TFakeDocument& doc = (*this)[index];
  ActiveIndex = index;
  const auto length = static_cast<std::int32_t>(text.size());
  if ((options & foReplace) && doc.SelEnd - doc.SelStart == length && doc.Selected() == text) {
    doc.Text.Delete(doc.SelStart, length);
    doc.Text.InsertString(replacement, doc.SelStart);
    doc.Text.CloseUndoGroup();
    const std::int32_t after = doc.SelStart + static_cast<std::int32_t>(replacement.size());
    doc.Select(after, after);
  }
  // Starting one byte into a selection avoids finding the same occurrence again. For "x x x" with
  // 0..1 selected, the search starts at 1 and finds 2.
  std::int32_t pos = doc.SelStart != doc.SelEnd ? doc.SelStart + 1 : doc.Caret;
  // Only the direction, case and whole-word bits reach Find, which moves pos to the match it
  // finds.
  if (!doc.Text.Find(pos, text, options & (foDown | foMatchCase | foWholeWord))) return false;
  doc.Select(pos, pos + length);
  return true;
}

// Starts at the selection's start, or at the caret when nothing is selected. When anything was
// replaced, the caret ends after the last replacement.
std::int32_t TFakeDocuments::ReplaceAll(int index, const std::string& text, TFindOptions options,
                                        const std::string& replacement) {
  TFakeDocument& doc = (*this)[index];
  ActiveIndex = index;
  const std::int32_t from = doc.SelStart != doc.SelEnd ? doc.SelStart : doc.Caret;
  TReplaceAllResult result;
  doc.Text.ReplaceAll(from, text, options, replacement, {}, result);
  if (result.Count > 0) doc.Select(result.Last, result.Last);
  return result.Count;
}

// Records the name asked for, then opens it as a new window, which becomes active. Its index is
// returned.
int TFakeDocuments::Open(const QString& fileName) {
  Opened << fileName;
  OpenOnDisk(fileName);
  return ActiveIndex;
}

}  // namespace vesnor::test
