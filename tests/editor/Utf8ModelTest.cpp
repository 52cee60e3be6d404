// Random editing of a UTF-8 document through real keys, checked after every
// key against a plain model: the text as code points, the caret and the
// selection as code point indexes. Saves are compared byte for byte.

#include "ScriptedPrompter.h"

#include "TestFont.h"
#include "editor/HTMLEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vesnor {
namespace {

// The plain model of the editor's state, counted in code points. Anchor is the fixed end of a
// selection and Caret the moving one, so a leftward selection has Caret below Anchor; SelStart and
// SelEnd order the two ends either way.
struct TModel {
  std::u32string Text;
  std::size_t Caret = 0;
  std::size_t Anchor = 0;  // == Caret: no selection

  std::size_t SelStart() const { return std::min(Caret, Anchor); }
  std::size_t SelEnd() const { return std::max(Caret, Anchor); }
  bool Selected() const { return Caret != Anchor; }
  // Removes the code points between the two ends and puts both ends on the lower one, where a key
  // that deletes a selection leaves the caret.
  void DeleteSelection() {
    Text.erase(SelStart(), SelEnd() - SelStart());
    Caret = Anchor = SelStart();
  }
  // Typing or pasting over a selection replaces it first. The caret then ends after the inserted
  // code points: Caret 2 and "ab" give Caret 4, with no selection.
  void Insert(const std::u32string& S) {
    if (Selected()) DeleteSelection();
    Text.insert(Caret, S);
    Caret = Anchor = Caret + S.size();
  }
};

// Code points to UTF-8 bytes through QString, the form in which the editor's buffer and saved file
// are compared.
std::string Utf8(const std::u32string& S) { return QString::fromUcs4(S.data(), qsizetype(S.size())).toStdString(); }
// Byte offset of code point index N is the UTF-8 length of the first N code points. For "éa" and N
// = 2 it is 3, since é takes two bytes.
std::int32_t BytesOf(const std::u32string& S, std::size_t N) { return std::int32_t(Utf8(S.substr(0, N)).size()); }

// Parameterised on the random seed, so each seed replays the same sequence of keys.
class Utf8Model : public ::testing::TestWithParam<unsigned> {
 protected:
  // A fixed font and no wrapping keep positions free of layout. The window is activated, focused
  // and given its events so that key clicks reach the editor. The undo limit is raised so the undo
  // step has history to go back through.
  void SetUp() override {
    Edit = std::make_unique<THTMLEditor>(Prompter);
    Edit->setFont(test::FixedFont());
    Edit->SetWrapMode(opNone);
    Edit->resize(600, 12 * Edit->LineHeight());
    Edit->show();
    QApplication::setActiveWindow(Edit.get());
    Edit->setFocus();
    QApplication::processEvents();
    Edit->SetMaxUndoLevels(1000);
  }
  // Every prompt scripted for the test must have been used by its end.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  std::string Text() { return Edit->Buffer()->GetText(0, Edit->TextSize()); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Edit.get(), key, modifiers);
  }
  // Sends one key press with no key code and the character as its text, so any code point reaches
  // the editor as typed text, even one that needs two UTF-16 units; no release follows.
  void Type(char32_t c) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
    QApplication::sendEvent(Edit.get(), &press);
  }
  ::testing::AssertionResult Agrees(const TModel& m) {
    // Checks in this order: the text bytes, then the caret, then the selection. Model code point
    // indexes are turned into byte offsets with BytesOf, and the first disagreement is reported
    // with the editor's value.
    if (Text() != Utf8(m.Text)) return ::testing::AssertionFailure() << "text \"" << Text() << "\"";
    if (Edit->CaretPosition() != BytesOf(m.Text, m.Caret))
      return ::testing::AssertionFailure()
             << "caret at byte " << Edit->CaretPosition() << ", model " << BytesOf(m.Text, m.Caret);
    const bool selected = Edit->HasSelection();
    if (selected != m.Selected()) return ::testing::AssertionFailure() << "selection " << selected;
    if (selected &&
        (Edit->SelStartPos() != BytesOf(m.Text, m.SelStart()) || Edit->SelEndPos() != BytesOf(m.Text, m.SelEnd())))
      return ::testing::AssertionFailure() << "selection " << Edit->SelStartPos() << ".." << Edit->SelEndPos();
    return ::testing::AssertionSuccess();
  }
  // The model read back from the control (after undo and redo).
  TModel FromControl() {
    TModel m;
    const QString text = QString::fromStdString(Text());
    for (const char32_t c : text.toUcs4()) m.Text += c;
    // Maps a byte offset to a code point index by decoding the bytes before it and counting the
    // code points.
    const auto index = [&](std::int32_t bytes) {
      return std::size_t(QString::fromStdString(Text().substr(0, std::size_t(bytes))).toUcs4().size());
    };
    m.Caret = m.Anchor = index(Edit->CaretPosition());
    if (Edit->HasSelection()) {
      const std::size_t start = index(Edit->SelStartPos()), end = index(Edit->SelEndPos());
      // The editor gives only the selection's start and end, so the anchor is whichever end the
      // caret is not on. A caret at the start means the selection was made leftward.
      m.Anchor = m.Caret == start ? end : start;
    }
    return m;
  }

  QTemporaryDir Dir;
  test::TScriptedPrompter Prompter;
  std::unique_ptr<THTMLEditor> Edit;
};

// Holds one- to four-byte UTF-8 characters, so random edits land next to sequences of every
// length.
const std::u32string Pool = U"ab z\u00E9\u00FC\u0416\u044F\u03A9\u03B1\u4E2D\u6587\U0001F600\U0001F30D";

TEST_P(Utf8Model, RandomEditingKeepsWholeCharacters) {
  std::mt19937 random(GetParam());
  const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
  // The file holds é as two-byte sequences, and the editor must take it as UTF-8, which the assert
  // checks before any key is pressed.
  const QString path = Dir.filePath("page.htm");
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("<p>\xC3\xA9t\xC3\xA9</p>\n");
  }
  Edit->SetFileName(path.toStdString());
  ASSERT_EQ(Edit->Encoding(), TTextEncoding::teUTF8);
  TModel m;
  // The model starts equal to the file's contents, with the caret at 0.
  m.Text = U"<p>\u00E9t\u00E9</p>\n";
  Edit->GotoPosition(0, false);
  for (int step = 0; step < 400; ++step) {
    std::string what;
    // The weights are 3 in 10 for typing and 1 in 10 each for backspace, delete, an arrow, paste,
    // Enter, undo and redo, and save (the default branch).
    switch (pick(10)) {
      case 0:
      case 1:
      case 2: {
        const char32_t c = Pool[pick(Pool.size())];
        what = "type";
        Type(c);
        m.Insert(std::u32string(1, c));
        break;
      }
      case 3:
        what = "backspace";
        if (m.Selected()) {
          m.DeleteSelection();
        } else if (m.Caret > 0) {
          // Without a selection, Backspace removes one whole code point before the caret, even a
          // four-byte emoji.
          m.Text.erase(--m.Caret, 1);
          m.Anchor = m.Caret;
        } else {
          // At the start with nothing selected, no key is sent, and the continue skips Agrees for
          // this step.
          continue;  // a beep
        }
        Key(Qt::Key_Backspace);
        break;
      case 4:
        what = "delete";
        if (m.Selected()) {
          m.DeleteSelection();
        } else if (m.Caret < m.Text.size()) {
          m.Text.erase(m.Caret, 1);
        } else {
          // At the end with nothing selected, no key is sent and the step is skipped, as for
          // Backspace.
          continue;
        }
        Key(Qt::Key_Delete);
        break;
      case 5: {
        // Left, Right, and with Shift; Right stops before a line end, where
        // it would walk into the space past the line.
        const bool shift = pick(2) == 1;
        const bool left = pick(2) == 1;
        // The model only follows moves where the editor is known to move one character. Left needs
        // the caret past 0, and Right needs a character under the caret that is not a line end.
        if (left ? m.Caret == 0 : (m.Caret >= m.Text.size() || m.Text[m.Caret] == U'\n')) continue;
        what = std::string(shift ? "shift-" : "") + (left ? "left" : "right");
        // With Shift only Caret moves, so the selection grows or shrinks from Anchor. Without
        // Shift the Anchor follows, which drops the selection a step from the caret's own end.
        m.Caret += left ? -1 : 1;
        if (!shift) m.Anchor = m.Caret;
        Key(left ? Qt::Key_Left : Qt::Key_Right, shift ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      }
      case 6: {
        std::u32string s;
        // One to four random characters from the pool.
        for (std::size_t n = 1 + pick(4); n > 0; --n) s += Pool[pick(Pool.size())];
        what = "paste";
        // The clipboard is set just before Ctrl+V, so the paste inserts exactly s.
        QGuiApplication::clipboard()->setText(QString::fromUcs4(s.data(), qsizetype(s.size())));
        Key(Qt::Key_V, Qt::ControlModifier);
        m.Insert(s);
        break;
      }
      case 7:
        what = "enter";
        Key(Qt::Key_Return);
        m.Insert(U"\n");
        break;
      case 8: {
        // Undo and redo: the text goes back to an earlier state in whole
        // characters, and redo brings this one back.
        const std::string before = Text();
        what = "undo+redo";
        // Alt+Backspace undoes and Ctrl+R redoes. After undo the text must hold no U+FFFD, so no
        // sequence was split. Redo must bring the same bytes back, and the model is then read from
        // the editor, since caret and selection after undo and redo are not modelled.
        Key(Qt::Key_Backspace, Qt::AltModifier);
        ASSERT_FALSE(QString::fromStdString(Text()).contains(QChar::ReplacementCharacter)) << "step " << step;
        Key(Qt::Key_R, Qt::ControlModifier);
        ASSERT_EQ(Text(), before) << "step " << step;
        m = FromControl();
        break;
      }
      default: {
        what = "save";
        // The saved file must equal the model's UTF-8 bytes exactly, with nothing added before
        // them and nothing re-encoded.
        Edit->Save();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_EQ(file.readAll().toStdString(), Utf8(m.Text)) << "step " << step;
        break;
      }
    }
    // Runs after every key that was sent, so a wrong text, caret or selection is caught at the
    // step that caused it.
    ASSERT_TRUE(Agrees(m)) << "step " << step << " after " << what;
  }
}

// Four fixed seeds, so a failure repeats with the same keys.
INSTANTIATE_TEST_SUITE_P(Seeds, Utf8Model, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace vesnor
