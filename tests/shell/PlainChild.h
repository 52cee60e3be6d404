#pragma once
// A plain-text editor window for driving the main window before the HTML
// editor window exists: it holds real text, so what the frame inserts can be
// read back, and it records the commands it was asked to run.

#include "editor/ChildWindow.h"
#include "editor/LinesViewer.h"
#include "platform/ByteText.h"
#include "shell/ChildHost.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <fcntl.h>

#include <vector>

namespace vesnor::test {

class TPlainChild : public QPlainTextEdit, public TChildWindow {
 public:
  explicit TPlainChild(int tag) : Tag_(tag) { setWindowTitle(QStringLiteral("Untitled")); }

  QWidget* Widget() override { return this; }
  QString FileName() const override { return FileName_; }
  int Tag() const override { return Tag_; }
  // The control's state bits: a selection when text is selected.
  std::uint16_t EditorState() const override {
    return std::uint16_t((toPlainText().isEmpty() ? esEmpty : 0) | (textCursor().hasSelection() ? esSelection : 0));
  }
  TLineEnd LineEnd() const override { return TLineEnd::leCRLF; }
  QString SelText() const override { return textCursor().selectedText().left(255); }
  QString BodyTag() const override { return Body; }
  void SetBodyTag(const QString& tag) override { Body = tag; }
  QString Title() const override { return QString(); }
  int CaretLine() const override { return textCursor().blockNumber(); }
  void GotoLine(int line) override {
    QTextCursor cursor(document()->findBlockByNumber(std::max(0, line - 1)));
    setTextCursor(cursor);
  }
  bool Open(const QString& fileName) override {
    // By the name's bytes, as the editor opens files: Qt's own name encoding
    // cannot name a file whose name is not UTF-8.
    const int fd = ::open(FileSystemName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return false;
    FileName_ = fileName;
    setPlainText(QString::fromLatin1(file.readAll()));
    setWindowTitle(QFileInfo(fileName).fileName());
    return true;
  }
  void NameNewFile(const QString& fileName) override {
    FileName_ = fileName;
    setWindowTitle(QFileInfo(fileName).fileName());
  }
  bool Save() override {
    ++Saves;
    return true;
  }
  void RunCommand(TCommand command) override { Commands.push_back(command); }
  void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) override {
    const QString selected = textCursor().selectedText();
    insertPlainText(openTag + selected + closeTag);
    LastCaretOffset = caretOffset;
  }
  void InsertText(const QString& text) override { insertPlainText(text); }
  void InsertAtCaret(const QString& text) override {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.insertText(text);
    setTextCursor(cursor);
  }
  // The lists are the HTML editor's; a plain window records that it was asked.
  void InsertList(bool ordered) override { Lists.push_back(ordered ? "numbered" : "bulleted"); }
  void InsertDefinitionList() override { Lists.push_back("definition"); }
  void ToggleInsertMode() override { setOverwriteMode(!overwriteMode()); }
  bool WordWrap() const override { return lineWrapMode() != NoWrap; }
  void StartAtTop() override { moveCursor(QTextCursor::Start); }
  bool Search(const std::string&, TFindOptions, const std::string&) override { return false; }
  std::int32_t ReplaceAll(const std::string&, TFindOptions, const std::string&) override { return 0; }
  QRect CaretRect() const override {
    const QRect r = cursorRect();
    return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  void ApplyUndoLevel(int level) override { UndoLevel = level; }
  void ApplyCaseStyle(int caseStyle) override { CaseStyle = caseStyle; }
  void ApplyEditorFont(const TFontSpec& font) override { Font = font; }
  void ApplyEditorAids(const TEditorAids& aids) override { Aids = aids; }

  std::vector<TCommand> Commands;
  std::vector<QString> Lists;
  int LastCaretOffset = -1;
  int UndoLevel = -1;
  int CaseStyle = -1;
  TEditorAids Aids = TEditorAids::None();
  int Saves = 0;
  TFontSpec Font;
  QString Body;

 private:
  QString FileName_;
  int Tag_;
};

// The factory the frame uses to make them.
inline TChildFactory PlainChildFactory() {
  return [](TChildHost&, int tag) -> TChildWindow* { return new TPlainChild(tag); };
}

}  // namespace vesnor::test
