// The file editor driven by random keystrokes and checked after every one
// against a plain string: typing, the editing keys, caret movement with and
// without Shift, cut, paste, undo and redo, and saves whose file and ".BAK"
// must hold exactly the text of the model.
//
// A failing run prints its seed and its keys as a script. To replay a run:
//   VESNOR_MODEL_SEED=<seed> VESNOR_MODEL_STEPS=<steps> editor_model_tests
// (odd seeds run with wrapped lines; VESNOR_MODEL_SEEDS=<first>-<last> runs
// many; VESNOR_MODEL_LONG_STEPS sets the keys of the runs on the long text),
// or a script of keys with
//   VESNOR_MODEL_SCRIPT="<keys>" [VESNOR_MODEL_WRAPPED=1] editor_model_tests
// and a script can be pasted into the named cases below.

#include "ScriptedPrompter.h"

#include "LongText.h"
#include "TestFont.h"
#include "editor/FileEditor.h"
#include "textengine/EditStream.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::TScriptedPrompter;

using test::FixedFont;

// Texts put on the clipboard before a paste, by number ("paste3").
const std::vector<std::string> PasteTexts = {
    "", "word", "two words", "line one\r\nline two", "lf\nonly", "lone\rcr", "\t<b>", "\r\n", "caf\xE9",
};

// ------------------------------------------------------------------ model

// The text and the caret as the editor should have them. Without word wrap
// a layout line is a text line: it ends before LF or before CR LF.
struct TModel {
  std::string Text;
  std::int32_t Caret = 0;
  std::int32_t VirtualX = 0;  // pixels right of the line's end (caret in empty space)
  std::int32_t Anchor = 0;
  bool Selecting = false;  // a selection mode is on (the selection may be empty)
  std::int32_t SelStart = 0, SelEnd = 0;
  bool InsertOn = true;
  std::string Clipboard;
  // The texts since the file was opened, and the indexes the editor may
  // stand at (the undo groups are the editor's; any earlier text is a
  // possible step).
  std::vector<std::string> History;
  std::vector<std::size_t> Now;
  std::string Saved;

  std::int32_t Size() const { return static_cast<std::int32_t>(Text.size()); }
  // The line end the text inserts: that of its first line, CR LF without one.
  std::string NewLine() const {
    const std::size_t lf = Text.find('\n');
    return lf != std::string::npos && (lf == 0 || Text[lf - 1] != '\r') ? "\n" : "\r\n";
  }
  // Pasted text with each of its line ends (CR LF, CR, LF) as the text's own.
  std::string WithOwnLineEnds(const std::string& Pasted) const {
    std::string result;
    for (std::size_t i = 0; i < Pasted.size(); ++i) {
      if (Pasted[i] == '\r' && i + 1 < Pasted.size() && Pasted[i + 1] == '\n') ++i;
      result += Pasted[i] == '\r' || Pasted[i] == '\n' ? NewLine() : std::string(1, Pasted[i]);
    }
    return result;
  }
  bool HasSelection() const { return Selecting && SelStart != SelEnd; }

  std::int32_t LineStart(std::int32_t Pos) const {
    while (Pos > 0 && Text[Pos - 1] != '\n') --Pos;
    return Pos;
  }
  std::int32_t LineEnd(std::int32_t Pos) const {
    const std::size_t lf = Text.find('\n', static_cast<std::size_t>(Pos));
    if (lf == std::string::npos) return Size();
    const auto end = static_cast<std::int32_t>(lf);
    return end > Pos && Text[end - 1] == '\r' ? end - 1 : end;
  }
  std::int32_t LineOf(std::int32_t Pos) const {
    return static_cast<std::int32_t>(std::count(Text.begin(), Text.begin() + Pos, '\n'));
  }
  std::int32_t LastLine() const { return LineOf(Size()); }
  // Bytes of the line break at Pos (CR LF or LF), 0 when there is none.
  std::int32_t BreakAt(std::int32_t Pos) const {
    if (Pos >= Size()) return 0;
    if (Text[Pos] == '\n') return 1;
    return Text[Pos] == '\r' && Pos + 1 < Size() && Text[Pos + 1] == '\n' ? 2 : 0;
  }
  // The first position after the line break that ends the line holding Pos.
  std::int32_t NextLineStart(std::int32_t Pos) const {
    const std::int32_t end = LineEnd(Pos);
    return end + BreakAt(end);
  }

  void Collapse() {
    Selecting = false;
    Anchor = Caret;
  }
  // A caret left between CR and LF (a deletion joined a lone CR to a LF)
  // stands before the line break.
  void KeepOutOfLineBreaks() {
    const auto inside = [this](std::int32_t Pos) {
      return Pos > 0 && Pos < Size() && Text[Pos - 1] == '\r' && Text[Pos] == '\n';
    };
    if (inside(Caret)) --Caret;
    if (inside(Anchor)) --Anchor;
  }
  void Replace(std::int32_t Pos, std::int32_t Count, const std::string& Bytes) {
    Text.replace(static_cast<std::size_t>(Pos), static_cast<std::size_t>(Count), Bytes);
  }
  void DeleteSelection() {
    Replace(SelStart, SelEnd - SelStart, "");
    Caret = SelStart;
    VirtualX = 0;
    Collapse();
  }
  // Where typed or pasted text goes: the selection is deleted, or a caret
  // right of its line's end pads the line with spaces.
  // Each of these is an edit of its own, which undo may take back alone.
  std::int32_t PrepareInsert(std::int32_t SpaceWidth) {
    if (Selecting && SelEnd > SelStart) {
      DeleteSelection();
      Edited();
      return Caret;
    }
    Collapse();
    const std::int32_t blanks = VirtualX / SpaceWidth;
    VirtualX = 0;
    if (blanks > 0) {
      Replace(Caret, 0, std::string(static_cast<std::size_t>(blanks), ' '));
      Caret += blanks;
      Edited();
    }
    return Caret;
  }
  // An edit starts a new branch of the history.
  void Edited() {
    const std::size_t last = *std::max_element(Now.begin(), Now.end());
    History.resize(last + 1);
    History.push_back(Text);
    Now = {History.size() - 1};
  }
  void StartHistory() {
    History = {Text};
    Now = {0};
    Saved = Text;
  }
};

// ----------------------------------------------------------------- keys

enum class TOpKind { Type, Enter, BackSpace, Delete, Insert, Move, Cut, Paste, Undo, Redo, Save };
enum class TMove { Left, Right, Up, Down, Home, End, Top, Bottom };

struct TOp {
  TOpKind Kind = TOpKind::Type;
  char Ch = 0;               // Type
  TMove Move = TMove::Left;  // Move
  bool Shift = false;        // Move
  int Paste = -1;            // Paste: index into PasteTexts, -1 the clipboard as it is
};

const char* const MoveNames[] = {"left", "right", "up", "down", "home", "end", "top", "bottom"};

std::string Describe(const TOp& Op) {
  switch (Op.Kind) {
    case TOpKind::Type:
      if (Op.Ch == ' ') return "sp";
      if (Op.Ch == '\t') return "tab";
      if (Op.Ch == '\xE9') return "e'";
      return std::string(1, Op.Ch);
    case TOpKind::Enter:
      return "enter";
    case TOpKind::BackSpace:
      return "bs";
    case TOpKind::Delete:
      return "del";
    case TOpKind::Insert:
      return "ins";
    case TOpKind::Move:
      return (Op.Shift ? "S-" : "") + std::string(MoveNames[static_cast<int>(Op.Move)]);
    case TOpKind::Cut:
      return "cut";
    case TOpKind::Paste:
      return Op.Paste < 0 ? "paste" : "paste" + std::to_string(Op.Paste);
    case TOpKind::Undo:
      return "undo";
    case TOpKind::Redo:
      return "redo";
    case TOpKind::Save:
      return "save";
  }
  return "?";
}

TOp Parse(const std::string& Word) {
  TOp op;
  if (Word == "sp") {
    op.Ch = ' ';
    return op;
  }
  if (Word == "tab") {
    op.Ch = '\t';
    return op;
  }
  if (Word == "e'") {
    op.Ch = '\xE9';
    return op;
  }
  if (Word.size() == 1) {
    op.Ch = Word[0];
    return op;
  }
  const std::pair<const char*, TOpKind> plain[] = {
      {"enter", TOpKind::Enter}, {"bs", TOpKind::BackSpace}, {"del", TOpKind::Delete}, {"ins", TOpKind::Insert},
      {"cut", TOpKind::Cut},     {"undo", TOpKind::Undo},    {"redo", TOpKind::Redo},  {"save", TOpKind::Save}};
  for (const auto& [name, kind] : plain)
    if (Word == name) {
      op.Kind = kind;
      return op;
    }
  if (Word.rfind("paste", 0) == 0) {
    op.Kind = TOpKind::Paste;
    op.Paste = Word.size() > 5 ? std::stoi(Word.substr(5)) : -1;
    return op;
  }
  const bool shift = Word.rfind("S-", 0) == 0;
  const std::string name = shift ? Word.substr(2) : Word;
  for (int m = 0; m < 8; ++m)
    if (name == MoveNames[m]) {
      op.Kind = TOpKind::Move;
      op.Move = static_cast<TMove>(m);
      op.Shift = shift;
      return op;
    }
  ADD_FAILURE() << "unknown key in script: " << Word;
  op.Kind = TOpKind::Insert;
  return op;
}

std::vector<TOp> ParseScript(const std::string& Script) {
  std::vector<TOp> ops;
  std::istringstream in(Script);
  for (std::string word; in >> word;) ops.push_back(Parse(word));
  return ops;
}

// Random keys, weighted like real editing: mostly typing and moving.
TOp RandomOp(std::mt19937& Random) {
  static const char Letters[] = "abcxyzABC <>/\t\xE9";
  TOp op;
  const int roll = static_cast<int>(Random() % 100);
  if (roll < 34) {
    op.Ch = Letters[Random() % (sizeof(Letters) - 1)];
  } else if (roll < 40) {
    op.Kind = TOpKind::Enter;
  } else if (roll < 47) {
    op.Kind = TOpKind::BackSpace;
  } else if (roll < 53) {
    op.Kind = TOpKind::Delete;
  } else if (roll < 54) {
    op.Kind = TOpKind::Insert;
  } else if (roll < 78) {
    op.Kind = TOpKind::Move;
    op.Move = static_cast<TMove>(Random() % 8);
    op.Shift = Random() % 3 == 0;
  } else if (roll < 82) {
    op.Kind = TOpKind::Cut;
  } else if (roll < 88) {
    op.Kind = TOpKind::Paste;
    op.Paste = Random() % 3 == 0 ? -1 : static_cast<int>(Random() % PasteTexts.size());
  } else if (roll < 95) {
    op.Kind = TOpKind::Undo;
  } else {
    op.Kind = TOpKind::Redo;
  }
  return op;
}

QString ClipboardString(const std::string& Bytes) {
  QString text;
  for (const char byte : Bytes) text += QChar(static_cast<unsigned char>(byte));
  return text;
}

// ------------------------------------------------------------------ run

// One editor on one file, the model beside it, and the keys sent so far.
class TModelRun {
 public:
  // Wrapped: the lines wrap at the window's width, so a layout line is a
  // piece of a text line and the model follows the caret's moves loosely.
  explicit TModelRun(const std::string& Initial, bool Wrapped = false) : Wrapped(Wrapped) {
    Model.Text = Initial;
    Name = Dir.filePath("page.htm").toStdString();
    Bak = Dir.filePath("page.BAK").toStdString();
    WriteFile(Name, Initial);
    Editor = std::make_unique<TFileEditor>(Prompter);
    Editor->setFont(FixedFont());
    Editor->SetWrapMode(Wrapped ? opWrapScreenWidth : opNone);
    Editor->SetSaveMode(smParagraph);
    Editor->show();
    QApplication::setActiveWindow(Editor.get());
    Editor->setFocus();
    Editor->resize(40 * Editor->AveCharWidth() + 1, 12 * Editor->LineHeight());
    QApplication::processEvents();
    Editor->SetFileName(Name);
    Space = Editor->Document().CharWidth(' ');
    // The model counts the empty space right of a line in spaces.
    if (Space != Editor->AveCharWidth()) ADD_FAILURE() << "the fixed font's space is not its average width";
    Model.StartHistory();
    LastSave = Initial;
    QApplication::clipboard()->clear();
  }

  // Sends one key and compares; false (with a failure reported) on a mismatch.
  bool Step(const TOp& Op) {
    Log.push_back(Describe(Op));
    const int beeps = Editor->BeepCount();
    Apply(Op);
    Model.KeepOutOfLineBreaks();
    if (!Failure.empty()) return Report();
    if (Editor->BeepCount() - beeps != (BeepExpected ? 1 : 0))
      Failure = BeepExpected ? "the editor did not beep" : "the editor beeped";
    if (Failure.empty()) Compare();
    return Failure.empty() || Report();
  }

  bool Run(const std::vector<TOp>& Ops) {
    for (const TOp& op : Ops)
      if (!Step(op)) return false;
    return true;
  }

  void Context(const std::string& Text) { Where = Text; }
  const std::string& Text() const { return Model.Text; }
  TFileEditor& Edit() { return *Editor; }

 private:
  std::string EditorText() { return Editor->Document().GetText(0, Editor->TextSize()); }
  static void WriteFile(const std::string& Path, const std::string& Bytes) {
    QFile file(QString::fromStdString(Path));
    file.open(QIODevice::WriteOnly);
    file.write(Bytes.data(), static_cast<qint64>(Bytes.size()));
  }
  static std::string ReadFile(const std::string& Path) {
    QFile file(QString::fromStdString(Path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }
  void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) { QTest::keyClick(Editor.get(), K, Modifiers); }
  std::int32_t EditorVirtualX() {
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(0, Editor->CaretX() + Editor->HScrollOffset() - Editor->LineEndX()));
  }
  // Takes the caret and the selection from the editor where the model does
  // not predict them (undo restores the state of its step; up and down keep
  // the caret's pixel x).
  void Adopt() {
    Model.Caret = Editor->CaretPosition();
    Model.VirtualX = EditorVirtualX();
    Model.Anchor = Editor->PositionOf(Editor->Anchor());
    Model.Selecting = Editor->SelMode() != smNone;
    Model.SelStart = Editor->SelStartPos();
    Model.SelEnd = Editor->SelEndPos();
  }

  void Apply(const TOp& Op) {
    BeepExpected = false;
    switch (Op.Kind) {
      case TOpKind::Type:
        TypeChar(Op.Ch);
        break;
      case TOpKind::Enter: {
        Key(Qt::Key_Return);
        const std::int32_t pos = Model.PrepareInsert(Space);
        const std::string newLine = Model.NewLine();
        Model.Replace(pos, 0, newLine);
        Model.Caret = pos + static_cast<std::int32_t>(newLine.size());
        Model.Collapse();
        Model.Edited();
        break;
      }
      case TOpKind::BackSpace:
        BackSpace();
        break;
      case TOpKind::Delete:
        Delete();
        break;
      case TOpKind::Insert:
        Key(Qt::Key_Insert);
        Model.InsertOn = !Model.InsertOn;
        break;
      case TOpKind::Move:
        MoveCaret(Op.Move, Op.Shift);
        break;
      case TOpKind::Cut:
        Cut();
        break;
      case TOpKind::Paste:
        Paste(Op.Paste);
        break;
      case TOpKind::Undo:
        UndoRedo(false);
        break;
      case TOpKind::Redo:
        UndoRedo(true);
        break;
      case TOpKind::Save:
        Save();
        break;
    }
  }

  void TypeChar(char Ch) {
    if (Ch == '\t')
      Key(Qt::Key_Tab);
    else if (Ch == '\xE9')
      QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_Eacute, QStringLiteral("\u00E9"), Qt::NoModifier);
    else
      QTest::keyClick(Editor.get(), Ch);
    // Over a selection the character takes the selection's place, also in
    // overwrite mode.
    const bool replacesSelection = Model.HasSelection();
    const std::int32_t pos = Model.PrepareInsert(Space);
    const bool overwrite = !Model.InsertOn && !replacesSelection && pos < Model.Size() && Model.BreakAt(pos) == 0;
    Model.Replace(pos, overwrite ? 1 : 0, std::string(1, Ch));
    Model.Caret = pos + 1;
    Model.Collapse();
    Model.Edited();
  }

  // With wrapped lines the end of one layout line and the start of the next
  // are one text position: a selection between them is shown but empty,
  // and the deleting keys only drop it.
  bool EmptySelectionShown() {
    return (Editor->EditorState() & esSelection) && Editor->SelStartPos() == Editor->SelEndPos();
  }
  bool DropEmptySelection(bool Shown) {
    if (!Shown) return false;
    Model.Caret = Model.SelStart;
    Model.VirtualX = 0;
    Model.Collapse();
    return true;
  }

  void BackSpace() {
    const bool empty = EmptySelectionShown();
    Key(Qt::Key_Backspace);
    if (DropEmptySelection(empty)) return;
    if (Model.HasSelection()) {
      Model.DeleteSelection();
      Model.Edited();
      return;
    }
    if (Model.Caret == 0 || Model.VirtualX > 0) {
      BeepExpected = true;
      return;
    }
    const std::int32_t caret = Model.Caret;
    std::int32_t from = caret - 1;
    if (Model.Text[from] == '\n' && from > 0 && Model.Text[from - 1] == '\r') --from;
    Model.Replace(from, caret - from, "");
    Model.Caret = from;
    Model.Collapse();
    Model.Edited();
  }

  void Delete() {
    const bool empty = EmptySelectionShown();
    Key(Qt::Key_Delete);
    if (DropEmptySelection(empty)) return;
    if (Model.HasSelection()) {
      Model.DeleteSelection();
      Model.Edited();
      return;
    }
    if (Model.Caret >= Model.Size()) {
      BeepExpected = true;
      return;
    }
    const std::int32_t count = std::max(1, Model.BreakAt(Model.Caret));
    Model.Replace(Model.Caret, count, "");
    Model.VirtualX = 0;
    Model.Collapse();
    Model.Edited();
  }

  void Cut() {
    const bool empty = EmptySelectionShown();
    Key(Qt::Key_X, Qt::ControlModifier);
    if (empty) Model.Clipboard.clear();
    if (DropEmptySelection(empty)) return;
    if (!Model.HasSelection()) return;
    Model.Clipboard = Model.Text.substr(static_cast<std::size_t>(Model.SelStart),
                                        static_cast<std::size_t>(Model.SelEnd - Model.SelStart));
    Model.DeleteSelection();
    Model.Edited();
    if (QApplication::clipboard()->text() != ClipboardString(Model.Clipboard))
      Failure = "the clipboard does not hold the cut text";
  }

  void Paste(int Index) {
    if (Index >= 0) {
      Model.Clipboard = PasteTexts[static_cast<std::size_t>(Index)];
      QApplication::clipboard()->setText(ClipboardString(Model.Clipboard));
    }
    Key(Qt::Key_V, Qt::ControlModifier);
    if (Model.Clipboard.empty()) {
      BeepExpected = true;
      return;
    }
    const std::int32_t pos = Model.PrepareInsert(Space);
    const std::string pasted = Model.WithOwnLineEnds(Model.Clipboard);
    Model.Replace(pos, 0, pasted);
    Model.Caret = pos + static_cast<std::int32_t>(pasted.size());
    Model.Collapse();
    Model.Edited();
  }

  void UndoRedo(bool Redo) {
    TEditStream& stream = Editor->Document();
    const std::int32_t undos = stream.UndoCount(), redos = stream.RedoCount();
    const bool can = (Redo ? redos : undos) >= 1;
    if (Redo)
      Key(Qt::Key_R, Qt::ControlModifier);
    else
      Key(Qt::Key_Backspace, Qt::AltModifier);
    const std::size_t lowest = *std::min_element(Model.Now.begin(), Model.Now.end());
    const std::size_t highest = *std::max_element(Model.Now.begin(), Model.Now.end());
    if (Redo && can && lowest + 1 == Model.History.size()) {
      Failure = "redo offered although nothing was undone since the last edit";
      return;
    }
    if (Redo && !can && highest + 1 < Model.History.size()) {
      Failure = "nothing to redo although a step was undone";
      return;
    }
    if (!can) {
      BeepExpected = true;
      return;
    }
    const std::string text = EditorText();
    std::vector<std::size_t> now;
    if (Redo) {
      for (std::size_t k = lowest + 1; k < Model.History.size(); ++k)
        if (Model.History[k] == text) now.push_back(k);
    } else {
      for (std::size_t j = 0; j < highest; ++j)
        if (Model.History[j] == text) now.push_back(j);
    }
    if (now.empty()) {
      Failure = std::string(Redo ? "redo" : "undo") + " gave a text that is no " + (Redo ? "later" : "earlier") +
                " state:\n  editor \"" + text + "\"";
      return;
    }
    if (stream.UndoCount() != undos + (Redo ? 1 : -1) || stream.RedoCount() != redos + (Redo ? -1 : 1))
      Failure = "one step did not move from one list to the other";
    Model.Now = now;
    Model.Text = text;
    Adopt();
  }

  void Save() {
    const std::int32_t caret = Model.Caret;
    Editor->Save();
    QApplication::processEvents();
    const std::string file = ReadFile(Name);
    if (file != Model.Text) {
      Failure = "the saved file differs from the model:\n  file \"" + file + "\"";
      return;
    }
    const std::string bak = ReadFile(Bak);
    if (bak != LastSave) {
      Failure = "page.BAK does not hold the previous save:\n  bak \"" + bak + "\"\n  want \"" + LastSave + "\"";
      return;
    }
    if (QFile::exists(Dir.filePath("page.$$$"))) Failure = "page.$$$ is left after the save";
    LastSave = Model.Text;
    Adopt();
    if (Model.Caret != caret) Failure = "the save moved the caret";
    Model.Saved = Model.Text;  // undo and redo reach past the save
    if (Editor->FileName() != Name) {
      Failure = "the editor lost its file name in the save: \"" + Editor->FileName() + "\"";
      return;
    }
  }

  void MoveCaret(TMove Move, bool Shift) {
    static const Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down,
                                   Qt::Key_Home, Qt::Key_End,   Qt::Key_Home, Qt::Key_End};
    Qt::KeyboardModifiers modifiers = Shift ? Qt::ShiftModifier : Qt::NoModifier;
    if (Move == TMove::Top || Move == TMove::Bottom) modifiers |= Qt::ControlModifier;
    const std::int32_t lineBefore = Model.LineOf(Model.Caret);
    Key(Keys[static_cast<int>(Move)], modifiers);
    // The selection as the keyboard moves make it: the anchor is set where
    // a selection starts; Shift keeps it, any other move drops it.
    if (!Model.Selecting) {
      Model.Anchor = Model.Caret;
      if (Shift) {
        Model.Selecting = true;
        Model.SelStart = Model.SelEnd = Model.Caret;
      }
    }
    MoveModelCaret(Move, lineBefore);
    if (Shift) {
      const std::int32_t fixed =
          Model.Anchor == Model.SelStart || Model.Anchor == Model.SelEnd ? Model.Anchor : Model.SelStart;
      Model.SelStart = std::min(fixed, Model.Caret);
      Model.SelEnd = std::max(fixed, Model.Caret);
      Model.Selecting = true;
    } else {
      Model.Collapse();
    }
  }

  // The caret after a move. Where the editor's pixel arithmetic decides
  // (up, down, out of empty space) the model takes the editor's caret after
  // checking that it stands on the right line.
  void MoveModelCaret(TMove Move, std::int32_t LineBefore) {
    TModel& m = Model;
    if (Wrapped && Move != TMove::Top && Move != TMove::Bottom) {
      AdoptWrappedMove(Move);
      return;
    }
    const std::int32_t start = m.LineStart(m.Caret), end = m.LineEnd(m.Caret);
    switch (Move) {
      case TMove::Left:
        // In the empty space right of the line (also of an empty line) one
        // character width back; from less than one, onto the nearer column.
        if (m.VirtualX >= Editor->AveCharWidth()) {
          m.VirtualX -= Editor->AveCharWidth();
        } else if (m.VirtualX > 0) {
          AdoptOnLine(LineBefore, std::max(start, end - 1), end);
        } else if (m.Caret > start) {
          --m.Caret;
        } else if (m.Caret > 0) {
          m.Caret = m.LineEnd(m.LineStart(m.Caret - 1));
        }  // else a beep of the viewer
        return;
      case TMove::Right:
        if (m.Caret < end) {
          ++m.Caret;
          return;
        }
        if (end == m.Size()) return;  // end of the last line
        // Into the empty space right of the line, or to the next line when
        // the horizontal range is used up.
        if (Editor->CaretPosition() == end && EditorVirtualX() == m.VirtualX + Editor->AveCharWidth()) {
          m.VirtualX += Editor->AveCharWidth();
        } else {
          m.Caret = m.NextLineStart(m.Caret);
          m.VirtualX = 0;
        }
        return;
      case TMove::Up:
      case TMove::Down: {
        const std::int32_t line = std::clamp(LineBefore + (Move == TMove::Up ? -1 : 1), 0, m.LastLine());
        std::int32_t from = 0;
        for (std::int32_t l = 0; l < line; ++l) from = m.NextLineStart(from);
        AdoptOnLine(line, from, m.LineEnd(from));
        return;
      }
      case TMove::Home:
        m.Caret = start;
        break;
      case TMove::End:
        m.Caret = end;
        break;
      case TMove::Top:
        m.Caret = 0;
        break;
      case TMove::Bottom:
        m.Caret = m.LineEnd(m.LineStart(m.Size()));
        break;
    }
    m.VirtualX = 0;
  }

  // The caret moved in the right direction and no further than the key goes.
  void AdoptWrappedMove(TMove Move) {
    const std::int32_t before = Model.Caret;
    std::int32_t low = before, high = before;
    switch (Move) {
      case TMove::Left:
        low = std::max(0, before - 2);
        break;
      case TMove::Right:
        high = std::min(Model.Size(), before + 2);
        break;
      case TMove::Up:
        low = 0;
        break;
      case TMove::Down:
        high = Model.Size();
        break;
      case TMove::Home:
        low = Model.LineStart(before);
        break;
      case TMove::End:
        high = Model.LineEnd(before);
        break;
      default:
        break;
    }
    const std::int32_t caret = Editor->CaretPosition();
    if (caret < low || caret > high)
      Failure = "the caret went to " + std::to_string(caret) + ", outside " + std::to_string(low) + "-" +
                std::to_string(high);
    Model.Caret = caret;
    Model.VirtualX = EditorVirtualX();
  }

  // While the lines are being counted the editor's line numbers may be
  // estimates: then the caret's place in the text is what is checked.
  void AdoptOnLine(std::int32_t Line, std::int32_t From, std::int32_t To) {
    const std::int32_t caret = Editor->CaretPosition();
    if ((Editor->FormatDone() && Editor->CaretLine() != Line) || caret < From || caret > To)
      Failure = "the caret left the line it should be on: line " + std::to_string(Editor->CaretLine()) + ", position " +
                std::to_string(caret);
    Model.Caret = caret;
    Model.VirtualX = EditorVirtualX();
    if (Model.VirtualX > 0 && caret != To) Failure = "the caret stands in empty space inside a line";
  }

  void Compare() {
    std::ostringstream out;
    const std::string text = EditorText();
    if (text != Model.Text) {
      out << "text differs:\n  editor \"" << text << "\"\n  model  \"" << Model.Text << "\"";
      Failure = out.str();
      return;
    }
    const std::int32_t caret = Editor->CaretPosition();
    if (caret != Model.Caret)
      out << "caret at " << caret << ", model " << Model.Caret << " (line " << Editor->CaretLine() << " of "
          << Editor->LastLine() << (Editor->FormatDone() ? "" : ", still counting") << "); ";
    if (!Wrapped && ((Editor->FormatDone() && Editor->CaretLine() != Model.LineOf(Model.Caret)) ||
                     Editor->CaretColumn() != Model.Caret - Model.LineStart(Model.Caret)))
      out << "caret point (" << Editor->CaretColumn() << ", " << Editor->CaretLine() << "); ";
    if (EditorVirtualX() != Model.VirtualX)
      out << "caret " << EditorVirtualX() << " px right of the line's end, model " << Model.VirtualX << "; ";
    const bool selected = Editor->EditorState() & esSelection;
    if (selected != Model.HasSelection() && !(Wrapped && EmptySelectionShown()))
      out << "selection shown " << selected << ", model " << Model.HasSelection() << "; ";
    if (Model.HasSelection() && (Editor->SelStartPos() != Model.SelStart || Editor->SelEndPos() != Model.SelEnd))
      out << "selection " << Editor->SelStartPos() << "-" << Editor->SelEndPos() << ", model " << Model.SelStart << "-"
          << Model.SelEnd << "; ";
    if (!Wrapped && Editor->FormatDone() && Editor->LastLine() != Model.LastLine())
      out << "last line " << Editor->LastLine() << ", model " << Model.LastLine() << "; ";
    if (Editor->InsertOn() != Model.InsertOn) out << "insert mode " << Editor->InsertOn() << "; ";
    const bool modified = Editor->EditorState() & esModified;
    if (!modified && Model.Text != Model.Saved) out << "not modified although the text differs from the file; ";
    if (Model.History.size() > 1 && Model.Now == std::vector<std::size_t>{Model.History.size() - 1} &&
        Log.back() != "undo" && Log.back() != "redo" && Model.Text != Model.Saved &&
        (!modified || Editor->Document().UndoCount() < 1))
      out << "an edit left the text unmodified or without an undo step; ";
    Failure = out.str();
  }

  bool Report() {
    std::ostringstream out;
    out << Where << "step " << Log.size() << " (" << Log.back() << "): " << Failure << "\n  text   \"" << Model.Text
        << "\"\n  keys: ";
    for (const std::string& word : Log) out << word << ' ';
    ADD_FAILURE() << out.str();
    return false;
  }

  QTemporaryDir Dir;
  TScriptedPrompter Prompter;
  std::unique_ptr<TFileEditor> Editor;
  std::string Name, Bak, LastSave;
  std::int32_t Space = 1;
  bool Wrapped = false;
  TModel Model;
  bool BeepExpected = false;
  std::vector<std::string> Log;
  std::string Failure, Where;
};

int EnvInt(const char* Name, int Default) {
  const char* value = std::getenv(Name);
  return value && *value ? std::atoi(value) : Default;
}

// The seeds of the random runs: 1 to 4, or VESNOR_MODEL_SEED alone, or
// VESNOR_MODEL_SEEDS as "<last>" (1 to last) or "<first>-<last>".
std::vector<unsigned> SeedsToRun() {
  if (std::getenv("VESNOR_MODEL_SEED")) return {static_cast<unsigned>(EnvInt("VESNOR_MODEL_SEED", 1))};
  unsigned first = 1, last = 4;
  if (const char* range = std::getenv("VESNOR_MODEL_SEEDS"); range && *range) {
    const std::string text = range;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
      last = static_cast<unsigned>(std::stoul(text));
    } else {
      first = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
      last = static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
    }
  }
  std::vector<unsigned> seeds;
  for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

// ------------------------------------------------------------------ tests

// VESNOR_MODEL_SCRIPT replays a script of keys on the standard text
// (VESNOR_MODEL_WRAPPED=1: with the lines wrapped).
const char* const StartText = "<P>first line\r\nsecond\r\n\r\nlast";

TEST(EditorModelTest, ReplayOfAScript) {
  const char* script = std::getenv("VESNOR_MODEL_SCRIPT");
  if (!script) GTEST_SKIP() << "VESNOR_MODEL_SCRIPT is not set";
  TModelRun run(StartText, EnvInt("VESNOR_MODEL_WRAPPED", 0) != 0);
  run.Run(ParseScript(script));
}

struct TScriptCase {
  const char* Name;
  const char* Script;
  bool Wrapped = false;  // lines wrapped at the window's width
};

std::ostream& operator<<(std::ostream& Out, const TScriptCase& Case) { return Out << Case.Script; }

// Cases the random runs found or that mark the editing keys' edges, each
// checked step by step against the model.
const TScriptCase ScriptCases[] = {
    // In overwrite mode a character typed over a selection takes its place
    // (the byte after it stays); the deletion and the typing are two undo
    // steps.
    {"TypingOverASelectionInOverwriteMode", "ins x S-left tab undo undo redo redo"},
    {"TypingOverASelectionInOverwriteModeKeepsTheNextByte", "ins right S-right S-right x"},
    {"BackSpaceAtALineStartJoinsTheLinesOverCrLf", "down home bs bs"},
    {"DeleteAtALineEndRemovesCrLfAsOneUnit", "end del del"},
    {"TypingRightOfAShortLinePadsWithSpaces", "down end right right right x undo undo"},
    {"BackSpaceInTheEmptySpaceBeepsAndDeleteJoinsTheLines", "down end right right bs del"},
    {"BackSpaceAtTheStartAndDeleteAtTheEndBeep", "bs bottom del"},
    {"ATypingRunIsUndoneAndRedone", "a b c undo redo undo"},
    {"AnEditAfterUndoEmptiesTheRedoList", "a undo b redo"},
    {"PastingLoneLineFeedsAndCarriageReturns", "paste4 paste5 left bs del enter undo undo"},
    {"CutAndPasteBack", "S-end cut paste top paste S-down S-down cut undo undo redo"},
    {"EmptyClipboardPasteBeepsAndKeepsTheSelection", "S-right paste0 S-right cut"},
    {"ShiftSelectionTurnsBackOverTheAnchor", "right right S-right S-right S-left S-left S-left del"},
    // Left in the empty space right of a line steps back one character
    // width, also on an empty line, and only then leaves for the line above.
    {"LeftInTheEmptySpaceStepsBackOneCharacter", "down end right right right left x"},
    {"LeftInTheEmptySpaceOfAnEmptyLineStepsBack", "down down right right left x left left left y"},
    {"ShiftLeftOutOfTheEmptySpaceOfAnEmptyLine", "down down right right S-left S-left S-left S-left del"},
    {"LeftBackToTheLineEndThenIntoTheLine", "down end right left left S-right S-right x"},
    {"SavesKeepTheCaretAndTheBackup", "down end x save enter y save bs save undo"},
    // While the lines were still being counted, the line just past the
    // count was numbered back from the estimated last line, one away from
    // the count's own number: Shift+Ctrl+Home then selected up to another
    // line's column.
    // After an undo the lines were counted again in idle time; meanwhile
    // lines far from the count were numbered back from an estimated last
    // line ten lines off. A short text is now counted at once.
    {"AfterAnUndoAShortTextKeepsItsLineNumbers",
     "paste7 enter paste7 enter enter paste enter enter enter enter enter enter enter paste4 paste7 enter "
     "paste7 paste enter enter enter enter top paste left paste paste4 S-bottom cut paste paste paste paste7 paste4 "
     "enter paste1 S-top cut paste home paste S-end < undo S-top"},
    // Deleting nearly all of a counted text moved the last line, and with
    // it the caret, while the count still stood past the deleted text; the
    // line cursor then took a number the text no longer had.
    {"DeletingMostOfACountedTextKeepsTheLineCursorOnTheText",
     "enter paste3 S-top y undo bottom enter enter paste paste4 enter paste paste paste3 enter paste enter "
     "enter enter paste7 enter paste enter enter paste3 paste4 paste paste7 enter enter paste3 paste enter "
     "enter paste paste3 enter enter enter enter bs undo enter paste7 enter paste enter top enter enter "
     "S-up enter bs undo paste paste3 enter down paste7 S-top cut paste paste enter enter enter enter "
     "enter paste4 enter enter S-end paste7 undo top c S-bottom enter"},
    {"AfterAnUndoTheLineJustPastTheCountKeepsItsNumber",
     "enter enter enter enter paste3 paste enter enter paste paste enter enter top paste paste paste paste4 S-bottom "
     "cut paste paste paste enter paste8 paste1 S-top cut paste home paste del undo S-top"},
    // With wrapped lines an edit once laid the text out again only from the
    // line before the edited one; a word that runs over several lines may
    // move back further. Then the line count, the caret's line and the
    // byte Backspace deletes were wrong.
    {"JoiningLinesIntoAWrappedParagraphKeepsTheLineCount",
     "paste6 home enter up ins enter paste8 del < undo paste6 home right up paste x del end sp S-top", true},
    {"BackspaceInAWrappedTextDeletesTheByteBeforeTheCaret",
     "bottom paste8 S-top B paste < B paste tab ins home enter top enter ins left down del sp paste1 paste5 > x bs "
     "undo bottom paste enter enter up enter up bs paste1 S-home bs home bs",
     true},
    {"SavingAWrappedTextKeepsTheCaret",
     "ins tab paste6 paste6 home paste2 top < bs paste2 del down home c undo bs end paste8 home enter save", true},
};

class EditorModelScriptTest : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(EditorModelScriptTest, KeysMatchTheModel) {
  TModelRun run(StartText, GetParam().Wrapped);
  run.Run(ParseScript(GetParam().Script));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorModelScriptTest, ::testing::ValuesIn(ScriptCases),
                         [](const ::testing::TestParamInfo<TScriptCase>& Info) { return Info.param.Name; });

// Keys on the long text before its lines are counted: line numbers past
// the count are estimates, positions in the text must be exact.
const TScriptCase LongTextCases[] = {
    {"CtrlEndReachesTheEndOfTheText", "bottom up up bottom top enter bottom"},
    {"CtrlEndReachesTheEndOfTheWrappedText", "bottom up up bottom top enter bottom", true},
    // A selection's start set before a jump to an estimated line was later
    // numbered back from that estimate: Shift+Ctrl+End selected from
    // another line, and a cut took text the user had not selected.
    {"SelectingToTheEndStartsWhereTheCaretWas", "enter S-bottom"},
    {"SelectingToTheEndOfAWrappedTextStartsWhereTheCaretWas", "enter enter S-bottom", true},
    // Deleting most of the text moved an estimated last line by a counted
    // number of lines: the last line went below the lines left, and
    // Ctrl+Home, the caret's column and Down went wrong.
    {"ReplacingAllButTheFirstLineLeavesTwoLines", "down S-bottom < top"},
    {"DeletingUpToTheSecondLastLineLeavesTheCaretAtTheStart", "S-bottom S-up bs"},
    // Reading the caret's new line corrected the estimated last line; the
    // vertical bar, hidden, reported a scroll that put the caret back.
    {"DownAfterReplacingMostOfTheTextGoesToTheNextLine", "bottom up up S-top > down"},
    // An edit beside the spot a jump estimated left that spot behind: the
    // count never met it, and the caret kept its estimated number after the
    // count (which the save lets run) had found the real one.
    {"AnEditNearAnEstimatedLineIsNumberedOnceCounted", "bottom up del save"},
    // Lines numbered from the count are not moved when the count corrects
    // an estimate made elsewhere.
    {"TheFirstLineKeepsItsNumberWhenAnEstimateIsCorrected", "enter bottom top save"},
};

class EditorModelLongTextTest : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(EditorModelLongTextTest, KeysMatchTheModel) {
  TModelRun run(LongText(), GetParam().Wrapped);
  ASSERT_FALSE(run.Edit().FormatDone());
  run.Run(ParseScript(GetParam().Script));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorModelLongTextTest, ::testing::ValuesIn(LongTextCases),
                         [](const ::testing::TestParamInfo<TScriptCase>& Info) { return Info.param.Name; });

// Copying a large selection committed the character typed before it; the
// cut then had no undo step of its own until the next commit: the undo count
// was one short, and undo took back the typing with the cut or beeped.
TEST(EditorModelTest, UndoAfterTypingAndCuttingMostOfALongTextTakesBackTheCutAlone) {
  TModelRun run(LongText());
  ASSERT_TRUE(run.Run(ParseScript("b S-bottom cut undo")));
  EXPECT_EQ(run.Text(), "b" + LongText());
  ASSERT_TRUE(run.Run(ParseScript("undo")));
  EXPECT_EQ(run.Text(), LongText());
}

// Saving in place reloads the file through SetFileName(FileName); the reset
// inside once cleared that very string, so the next save wrote nothing.
TEST(EditorModelTest, ASecondSaveWritesTheTextTypedAfterTheFirst) {
  TModelRun run(StartText);
  run.Run(ParseScript("a save b save"));
}

// An overwrite once left the redo list alone, so redo applied the undone
// step to the overwritten text.
TEST(EditorModelTest, AnOverwriteAfterUndoEmptiesTheRedoList) {
  TModelRun run(StartText);
  run.Run(ParseScript("a undo ins b redo"));
}

// With wrapped lines, Ctrl+End right after a save (while the reloaded text
// is still being counted) stops on the line before the last one.
TEST(EditorModelTest, CtrlEndAfterASaveReachesTheEndOfTheText) {
  TModelRun run(StartText, true);
  run.Run(
      ParseScript("paste2 bottom paste z ins home enter paste6 tab S-top C undo undo top paste3 paste paste enter "
                  "enter enter bottom z enter C bs bs c A paste5 enter enter save bottom"));
}

// Opening the saved file again, now a text of one line, leaves the caret's
// line length stale: End and Right leave the caret at column 0.
TEST(EditorModelTest, EndAfterSavingAOneLineTextGoesToTheLineEnd) {
  TModelRun run(StartText);
  run.Run(ParseScript("S-bottom A save end"));
}

// Random keys from each seed, a save every SaveEvery keys and after the last.
void RunRandomKeys(const std::string& Initial, int Steps, int SaveEvery) {
  for (const unsigned seed : SeedsToRun()) {
    // Odd seeds run with the lines wrapped at the window's width.
    const bool wrapped = seed % 2 == 1;
    TModelRun run(Initial, wrapped);
    run.Context("seed " + std::to_string(seed) + (wrapped ? " (wrapped lines), " : ", "));
    std::mt19937 random(seed);
    bool ok = true;
    for (int step = 1; ok && step <= Steps; ++step) {
      ok = run.Step(RandomOp(random));
      if (ok && (step % SaveEvery == 0 || step == Steps)) ok = run.Step(Parse("save"));
    }
  }
}

TEST(EditorModelTest, RandomKeysKeepTheEditorEqualToTheModel) {
  RunRandomKeys(StartText, EnvInt("VESNOR_MODEL_STEPS", 4000), 250);
}

// On the long text reads through the window commit the pending edit now and
// then, and the first save lets the line count finish. Fewer keys: the
// model keeps every text it passed through.
TEST(EditorModelTest, RandomKeysOnALongTextKeepTheEditorEqualToTheModel) {
  RunRandomKeys(LongText(), EnvInt("VESNOR_MODEL_LONG_STEPS", 200), 100);
}

}  // namespace
}  // namespace vesnor
