#pragma once
// A plain-text editor window for driving the main window before the HTML
// editor window exists: it holds real text, so what the frame inserts can be
// read back, and it records the commands it was asked to run.

#include "platform/ByteText.h"
#include "shell/ChildWindow.h"
#include "shell/FrameForm.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <fcntl.h>

#include <vector>

namespace vesnor::test {

class TPlainChild : public QPlainTextEdit, public TChildWindow {
 public:
  explicit TPlainChild(int tag) : Tag_(tag) { setWindowTitle(QStringLiteral("Untitled")); }

  QWidget* Widget() override { return this; }
  QString FileName() const override { return FileName_; }
  int Tag() const override { return Tag_; }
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
  void RunCommand(TToolCommand command) override { Commands.push_back(command); }
  void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) override {
    const QString selected = textCursor().selectedText();
    insertPlainText(openTag + selected + closeTag);
    LastCaretOffset = caretOffset;
  }
  void InsertText(const QString& text) override { insertPlainText(text); }
  void ToggleInsertMode() override { setOverwriteMode(!overwriteMode()); }
  void ApplyUndoLevel(int level) override { UndoLevel = level; }
  void ApplyCaseStyle(int caseStyle) override { CaseStyle = caseStyle; }
  void ApplyEditorFont(const TFontSpec& font) override { Font = font; }

  std::vector<TToolCommand> Commands;
  int LastCaretOffset = -1;
  int UndoLevel = -1;
  int CaseStyle = -1;
  TFontSpec Font;

 private:
  QString FileName_;
  int Tag_;
};

// The factory the frame uses to make them.
inline TChildFactory PlainChildFactory() {
  return [](TFrameForm&, int tag) -> TChildWindow* { return new TPlainChild(tag); };
}

}  // namespace vesnor::test
