#pragma once
// An editor bound to files in a temporary directory, shown on the offscreen
// screen with the fixed-pitch test font, its questions answered by a
// scripted prompter; and other programs that change those files meanwhile.

#include "editor/FileEditor.h"
#include "textengine/ByteStream.h"

#include "OtherProgram.h"
#include "ScriptedPrompter.h"
#include "TestFont.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesnor::test {

class FileEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor = std::make_unique<TFileEditor>(Prompter);
    Editor->setFont(FixedFont());
    Editor->resize(400, 10 * Editor->LineHeight() + Editor->LineHeight() / 2);
    Editor->show();
    QApplication::processEvents();
    Editor->OnNewFileName = [this](QObject*) { NewNames.push_back(Editor->FileName()); };
  }
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  std::string Path(const QString& Name) const { return Dir.filePath(Name).toStdString(); }
  std::string Write(const QString& Name, const QByteArray& Bytes) const {
    QFile File(Dir.filePath(Name));
    File.open(QIODevice::WriteOnly);
    File.write(Bytes);
    return Path(Name);
  }
  QByteArray Read(const QString& Name) const {
    QFile File(Dir.filePath(Name));
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
  }
  QStringList Files() const { return QDir(Dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
  std::string Text() { return Editor->Document().GetText(0, Editor->TextSize()); }
  // The text reads the private copy of its file's bytes, not the file.
  bool ReadsPrivateCopy() const {
    const auto* Source = dynamic_cast<const TFileStream*>(Editor->Document().Stream());
    return Source && Source->Private();
  }
  // An edit as the editing keys make it.
  void Type(const std::string& S, std::int32_t Pos) { Editor->InsertText(S, Pos); }
  void AnswerSaveModified(TModalResult Answer) {
    Editor->OnSaveModified = [this, Answer](QObject*, TModalResult& Request) {
      ++SaveQuestions;
      Request = Answer;
    };
  }

  // Long texts compared by their first difference, not printed whole.
  static ::testing::AssertionResult SameText(const std::string& Actual, const std::string& Expected) {
    if (Actual == Expected) return ::testing::AssertionSuccess();
    std::size_t At = 0;
    while (At < Actual.size() && At < Expected.size() && Actual[At] == Expected[At]) ++At;
    return ::testing::AssertionFailure() << "sizes " << Actual.size() << " and " << Expected.size()
                                         << ", first difference at " << At << ": \"" << Actual.substr(At, 40)
                                         << "\" instead of \"" << Expected.substr(At, 40) << "\"";
  }

  // Another program at work in the directory (see RunOtherProgram).
  bool RunOther(const QString& Command) const { return RunOtherProgram(Command, Dir.path()); }
  // Dates a file an hour back, as one written long before it was opened:
  // a change made within the same clock tick as the file's own writing
  // would otherwise leave its times as they were.
  void Age(const QString& Name) const { ASSERT_TRUE(RunOther("touch -d '1 hour ago' '" + Name + "'")); }

  QTemporaryDir Dir;
  TScriptedPrompter Prompter;
  std::unique_ptr<TFileEditor> Editor;
  std::vector<std::string> NewNames;
  int SaveQuestions = 0;
};

}  // namespace vesnor::test
