// Line ends and encodings of a document in the editor control: what Enter,
// paste, typing and the list commands put in, what copying gives the
// clipboard, and that opening and saving keeps every byte. Driven by real
// keys on the offscreen screen.

#include "ScriptedPrompter.h"

#include "TestFont.h"
#include "editor/HTMLEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesnor {
namespace {

// Fixture giving each test a fresh editor that has keyboard focus, with a temporary directory for
// the files it opens and saves.
class DocumentText : public ::testing::Test {
 protected:
  void SetUp() override {
    // The editor gets the prompter by reference; Prompter is declared before Edit, so it is
    // destroyed after the editor.
    Edit = std::make_unique<THTMLEditor>(Prompter);
    // A fixed font makes the line height and the widths the same on every run.
    Edit->setFont(test::FixedFont());
    Edit->resize(400, 10 * Edit->LineHeight());
    Edit->show();
    // Showing, activating and focusing the window lets QTest key clicks and the sent events reach
    // the editor; processEvents then handles the pending show and focus events.
    QApplication::setActiveWindow(Edit.get());
    Edit->setFocus();
    QApplication::processEvents();
  }
  // Every test must leave the scripted prompter Done.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  std::string Write(const std::string& bytes, const QString& name) {
    QFile file(Dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), qsizetype(bytes.size()));
    // Returns the full path, so it can be handed straight to SetFileName.
    return Dir.filePath(name).toStdString();
  }
  std::string OnDisk(const QString& name) {
    QFile file(Dir.filePath(name));
    // A missing file yields "<missing>", so an equality check fails with a readable value instead
    // of an empty string.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
  }
  // Each file under a name of its own: the editor holds the one it has open.
  void Open(const std::string& bytes) {
    // The first Open gives "page1.htm", the second "page2.htm", and so on; Name keeps the latest
    // one for OnDisk.
    Name = QStringLiteral("page%1.htm").arg(++Opened);
    Edit->SetFileName(Write(bytes, Name));
  }
  // The buffer's raw bytes, line ends and encoded characters included.
  std::string Text() { return Edit->Buffer()->GetText(0, Edit->TextSize()); }
  void CaretAt(std::int32_t pos) { Edit->GotoPosition(pos, false); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Edit.get(), key, modifiers);
  }
  // A key whose character the keyboard layout or an input method gives.
  void Type(const QString& text) {
    // Key_unknown carries no key code of its own, so the character comes only from the event's
    // text.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(Edit.get(), &press);
  }
  void Compose(const QString& text) {
    // A commit string with no preedit text, as an input method sends when it finishes a character.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(Edit.get(), &event);
  }
  static void ToClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
  static QString Clipboard() { return QGuiApplication::clipboard()->text(); }

  // QTemporaryDir removes the directory and its files when the fixture is destroyed.
  QTemporaryDir Dir;
  QString Name;
  int Opened = 0;
  test::TScriptedPrompter Prompter;
  std::unique_ptr<THTMLEditor> Edit;
};

// Mixed and MixedUtf8 hold the same characters, as Unicode text and as UTF-8 bytes.
const QString Mixed = QString::fromUtf8("a\xC3\xA9\xD0\x96\xCE\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
const std::string MixedUtf8 = "a\xC3\xA9\xD0\x96\xCE\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";

// ---------------------------------------------------------------- line ends

struct TLineEndCase {
  const char* Name;
  // Bytes written to disk and opened; empty means no file is opened and the editor keeps a new
  // text.
  std::string File;
  std::int32_t Caret;
  // The line end to use when the document has none of its own.
  TLineEnd Default;
  std::string AfterEnter;
};

class LineEnds : public DocumentText, public ::testing::WithParamInterface<TLineEndCase> {};

TEST_P(LineEnds, EnterInsertsTheLineEndOfTheDocument) {
  const TLineEndCase& c = GetParam();
  Edit->SetDefaultLineEnd(c.Default);
  if (!c.File.empty()) Open(c.File);
  CaretAt(c.Caret);
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), c.AfterEnter);
  // The caret stands right after the inserted line end, with the bytes after it unchanged. Example
  // lf_only: 8 - (6 - 1) = 3, just after "a\n"; new_text_default_lf: 1 - (0 - 0) = 1.
  EXPECT_EQ(Edit->CaretPosition(), std::int32_t(c.AfterEnter.size() - (c.File.size() - std::size_t(c.Caret))));
}

constexpr auto CrLf = TLineEnd::leCRLF;
constexpr auto Lf = TLineEnd::leLF;

// The document's first line end decides, not the default and not the line end next to the caret:
// mixed_lf_first inserts "\n" inside a CR LF line. Only a text with no line end uses the default.
INSTANTIATE_TEST_SUITE_P(Documents, LineEnds,
                         ::testing::Values(TLineEndCase{"lf_only", "ab\ncd\n", 1, CrLf, "a\nb\ncd\n"},
                                           TLineEndCase{"crlf", "ab\r\ncd\r\n", 1, Lf, "a\r\nb\r\ncd\r\n"},
                                           TLineEndCase{"mixed_lf_first", "ab\ncd\r\n", 4, CrLf, "ab\nc\nd\r\n"},
                                           TLineEndCase{"mixed_crlf_first", "ab\r\ncd\n", 5, Lf, "ab\r\nc\r\nd\n"},
                                           TLineEndCase{"none_default_crlf", "ab", 1, CrLf, "a\r\nb"},
                                           TLineEndCase{"none_default_lf", "ab", 1, Lf, "a\nb"},
                                           TLineEndCase{"new_text_default_lf", "", 0, Lf, "\n"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentText, PastedLineEndsBecomeTheDocumentsOwn) {
  Open("x\ny\n");
  CaretAt(2);
  // CR LF, a lone CR and a lone LF each become one "\n" in an LF document.
  ToClipboard("1\r\n2\r3\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "x\n1\n2\n3\ny\n");
  // Opening the second file replaces the first document, so this CR LF document starts clean.
  Open("x\r\ny\r\n");
  CaretAt(3);
  ToClipboard("1\n2\n");
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "x\r\n1\r\n2\r\ny\r\n");
}

TEST_F(DocumentText, ListsTakeTheLineEndOfTheDocument) {
  Open("x\n");
  CaretAt(0);
  Edit->InsertList(false);
  EXPECT_EQ(Text(), "<UL>\n<LI>\n</UL>x\n");
  // "<UL>\n<LI>" is 4 + 1 + 4 = 9 bytes.
  EXPECT_EQ(Edit->CaretPosition(), 9);  // after <LI>
  Open("one\ntwo\n");
  Edit->GotoPosition(0, false);
  // The eight bytes "one\ntwo\n" are selected, so each selected line gets its own <LI> inside the
  // ordered list.
  Edit->SetSelLength(8);
  Edit->InsertList(true);
  EXPECT_EQ(Text(), "<OL>\n<LI>one\n<LI>two\n</OL>\n");
  Open("term\n");
  CaretAt(0);
  Edit->InsertDefinitionList();
  EXPECT_EQ(Text(), "<DL><DT>\n<DD>\n</DL>term\n");
}

TEST_F(DocumentText, ColumnBlocksPastedPastTheEndAddLinesOfTheDocumentsLineEnd) {
  Open("ab\ncd");
  // setMimeData hands ownership of data to the clipboard, so it is not deleted here.
  QMimeData* data = new QMimeData;
  data->setText("1\n2\n3");
  // The column format holds the block; its CR LF line ends do not appear in the result.
  data->setData(ColumnClipFormat, "1\r\n2\r\n3");
  QGuiApplication::clipboard()->setMimeData(data);
  CaretAt(4);
  Key(Qt::Key_V, Qt::ControlModifier);
  // The block goes in at column 1 from the caret's line on. Lines past the end are added with the
  // document's "\n" and padded with one space up to that column.
  EXPECT_EQ(Text(), "ab\nc1d\n 2\n 3");
}

// ---------------------------------------------------------------- encodings

TEST_F(DocumentText, OpeningDetectsTheEncodingAndANewTextTakesTheChosenOne) {
  // Valid UTF-8 bytes are detected as UTF-8; the single high byte in the next file is not valid
  // UTF-8 and gives Windows-1252.
  Open("<p>caf\xC3\xA9</p>");
  EXPECT_EQ(Edit->Encoding(), TTextEncoding::teUTF8);
  Open("<p>caf\xE9</p>");
  EXPECT_EQ(Edit->Encoding(), TTextEncoding::teWindows1252);
  Edit->SetNewTextEncoding(TTextEncoding::teUTF8);
  // Clear starts a new text, which takes the encoding set by SetNewTextEncoding rather than the
  // detected one.
  Edit->Clear();
  EXPECT_EQ(Edit->Encoding(), TTextEncoding::teUTF8);
}

TEST_F(DocumentText, OpenAndSaveKeepEveryByteInvalidOnesIncluded) {
  // A byte order mark, sequences that are not valid UTF-8, a stray 0xFF at the end and both CR LF
  // and LF line ends, all of which must come back unchanged.
  const std::string bytes = "\xEF\xBB\xBF<p>\xC3\xA9 \xE9 \xC3 \xED\xA0\x80 \xF0\x9F\x98\x80</p>\r\nend\n\xFF";
  Open(bytes);
  EXPECT_EQ(Edit->Encoding(), TTextEncoding::teUTF8);
  Edit->Save();
  EXPECT_EQ(OnDisk(Name), bytes);
  // Switching the encoding changes what is shown and typed, not the bytes.
  Edit->SetEncoding(TTextEncoding::teWindows1252);
  // The second save runs on a modified document, as it would after an edit.
  Edit->Document().SetModified(true);
  Edit->Save();
  EXPECT_EQ(OnDisk(Name), bytes);
  EXPECT_EQ(Edit->Encoding(), TTextEncoding::teWindows1252) << "a save keeps the encoding chosen";
}

struct TTypingCase {
  const char* Name;
  TTextEncoding Encoding;
  // Unicode text as a keyboard or an input method delivers it; Bytes is what the buffer must then
  // hold.
  QString Typed;
  std::string Bytes;
};

class Typing : public DocumentText, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(Typing, KeysAndInputMethodsGoInAsBytesOfTheEncoding) {
  Edit->SetEncoding(GetParam().Encoding);
  Type(GetParam().Typed);
  EXPECT_EQ(Text(), GetParam().Bytes);
  // The caret counts bytes: "&#937;" leaves it at 6.
  EXPECT_EQ(Edit->CaretPosition(), std::int32_t(GetParam().Bytes.size()));
  Edit->Clear();
  // Clear sets the new-text encoding (see the encoding test above), so the case's encoding is set
  // again.
  Edit->SetEncoding(GetParam().Encoding);
  Compose(GetParam().Typed);
  EXPECT_EQ(Text(), GetParam().Bytes);
}

constexpr auto Utf8 = TTextEncoding::teUTF8;
constexpr auto Cp1252 = TTextEncoding::teWindows1252;

// Characters Windows-1252 cannot hold go in as decimal references "&#N;"; the euro sign has a byte
// of its own in that code page.
INSTANTIATE_TEST_SUITE_P(
    Characters, Typing,
    ::testing::Values(TTypingCase{"latin_utf8", Utf8, QString::fromUtf8("\xC3\xA9"), "\xC3\xA9"},
                      TTypingCase{"latin_cp1252", Cp1252, QString::fromUtf8("\xC3\xA9"), "\xE9"},
                      TTypingCase{"euro_cp1252", Cp1252, QString::fromUtf8("\xE2\x82\xAC"), "\x80"},
                      TTypingCase{"cyrillic_utf8", Utf8, QString::fromUtf8("\xD0\x96"), "\xD0\x96"},
                      TTypingCase{"cyrillic_cp1252", Cp1252, QString::fromUtf8("\xD0\x96"), "&#1046;"},
                      TTypingCase{"greek_cp1252", Cp1252, QString::fromUtf8("\xCE\xA9"), "&#937;"},
                      TTypingCase{"cjk_cp1252", Cp1252, QString::fromUtf8("\xE4\xB8\xAD"), "&#20013;"},
                      TTypingCase{"emoji_utf8", Utf8, QString::fromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
                      TTypingCase{"emoji_cp1252", Cp1252, QString::fromUtf8("\xF0\x9F\x98\x80"), "&#128512;"},
                      TTypingCase{"mixed_utf8", Utf8, Mixed, MixedUtf8}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DocumentText, OverwritingReplacesAWholeCharacterAsOneStep) {
  Open("\xD0\x96x\n");
  Edit->SetEncoding(Utf8);
  // Insert switches to overwrite mode.
  Key(Qt::Key_Insert);
  CaretAt(0);
  // The typed byte replaces the whole two-byte character at the caret, not just its first byte.
  Type("a");
  EXPECT_EQ(Text(), "ax\n");
  Type(QString::fromUtf8("\xE4\xB8\xAD"));
  EXPECT_EQ(Text(), "a\xE4\xB8\xAD\n");
  // Alt+Backspace is undo; each undo takes back one overwrite whole, restoring the bytes it
  // replaced.
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Text(), "ax\n");
  Key(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Text(), "\xD0\x96x\n");
}

// ---------------------------------------------------------------- clipboard

struct TClipCase {
  const char* Name;
  TTextEncoding From;
  std::string Bytes;
  // What Ctrl+C must put on the clipboard as Unicode.
  QString Clipboard;
  TTextEncoding To;
  std::string Pasted;
};

class ClipboardRoundTrip : public DocumentText, public ::testing::WithParamInterface<TClipCase> {};

TEST_P(ClipboardRoundTrip, CopyGivesUnicodeAndPasteTheTargetsBytes) {
  const TClipCase& c = GetParam();
  Open(c.Bytes);
  Edit->SetEncoding(c.From);
  Edit->GotoPosition(0, false);
  Edit->SetSelLength(Edit->TextSize());
  // Copying decodes the selected bytes in the From encoding.
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), c.Clipboard);
  Edit->Clear();
  // Clear resets the encoding, so To is set after it; the paste then encodes the clipboard text in
  // To.
  Edit->SetEncoding(c.To);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), c.Pasted);
}

// An invalid UTF-8 byte is copied as the Unicode replacement character and pasted back as that
// character's UTF-8 bytes, not as the original byte.
INSTANTIATE_TEST_SUITE_P(Documents, ClipboardRoundTrip,
                         ::testing::Values(TClipCase{"utf8_to_utf8", Utf8, MixedUtf8, Mixed, Utf8, MixedUtf8},
                                           TClipCase{"utf8_to_cp1252", Utf8, MixedUtf8, Mixed, Cp1252,
                                                     "a\xE9&#1046;&#937;&#20013;&#128512;"},
                                           TClipCase{"cp1252_to_utf8", Cp1252, "caf\xE9 \x80",
                                                     QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), Utf8,
                                                     "caf\xC3\xA9 \xE2\x82\xAC"},
                                           TClipCase{"invalid_utf8_byte", Utf8, "a\xE9z",
                                                     QString::fromUtf8("a\xEF\xBF\xBDz"), Utf8, "a\xEF\xBF\xBDz"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor
