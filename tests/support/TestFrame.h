#pragma once
// A main window without widgets, for dialogs and commands written against
// the frame context: real settings, search state, project and command table,
// a scripted prompter, the status texts recorded; and an editor window over a
// plain string that records what it was asked to do. A dialog's logic is
// tested with these in a core test program, no QApplication needed.

#include "editor/ChildWindow.h"
#include "editor/CommandTable.h"
#include "editor/FrameContext.h"
#include "project/RootDir.h"
#include "search/SearchState.h"
#include "shell/Settings.h"

#include "ScriptedPrompter.h"

#include <deque>
#include <map>
#include <vector>

namespace vesnor::test {

// The document is Text; the caret sits on CaretAt (a line counted from 0).
class TTestChild : public TChildWindow {
 public:
  QWidget* Widget() override { return nullptr; }
  QString FileName() const override { return Name; }
  int Tag() const override { return InProject ? 1 : 0; }
  std::uint16_t EditorState() const override {
    return std::uint16_t(State | (Text.isEmpty() ? esEmpty : 0) | (Selected.isEmpty() ? 0 : esSelection));
  }
  TLineEnd LineEnd() const override { return TLineEnd::leCRLF; }
  QString SelText() const override { return Selected.left(255); }
  QString BodyTag() const override { return Body; }
  void SetBodyTag(const QString& tag) override { Body = tag; }
  QString Title() const override { return DocumentTitle; }
  int CaretLine() const override { return CaretAt; }
  void GotoLine(int line) override { CaretAt = line - 1; }
  bool Open(const QString& fileName) override {
    Name = fileName;
    return true;
  }
  void NameNewFile(const QString& fileName) override { Name = fileName; }
  bool Save() override {
    ++Saves;
    return true;
  }
  void RunCommand(TCommand command) override { Commands.push_back(command); }
  void InsertTags(const QString& openTag, const QString& closeTag, int) override {
    Text += openTag + Selected + closeTag;
    Selected.clear();
  }
  void InsertText(const QString& text) override {
    Text += text;
    Selected.clear();
  }
  void InsertAtCaret(const QString& text) override {
    Text += Selected + text;
    Selected.clear();
  }
  // The lists are the HTML editor's; this window records that it was asked.
  void InsertList(bool ordered) override { Lists.push_back(ordered ? "numbered" : "bulleted"); }
  void InsertDefinitionList() override { Lists.push_back("definition"); }
  void ToggleInsertMode() override { State ^= esInsert; }
  bool WordWrap() const override { return Wrap; }
  void StartAtTop() override { CaretAt = 0; }
  bool Search(const std::string&, TFindOptions, const std::string&) override { return false; }
  std::int32_t ReplaceAll(const std::string&, TFindOptions, const std::string&) override { return 0; }
  QRect CaretRect() const override { return {}; }
  void ApplyUndoLevel(int) override {}
  void ApplyCaseStyle(int) override {}
  void ApplyEditorFont(const TFontSpec&) override {}

  QString Name;
  bool InProject = false;
  QString Text;
  QString Selected;
  QString Body;
  QString DocumentTitle;
  std::uint16_t State = esInsert;
  int CaretAt = 0;
  bool Wrap = true;
  int Saves = 0;
  std::vector<TCommand> Commands;
  std::vector<QString> Lists;
};

class TTestFrame : public TFrameContext, private TStatusSink {
 public:
  TTestFrame()
      : Project_(Prompter_), Commands_(*this, [this](TChildWindow* window) {
          return TCommandState::Of(window, !Search_.SearchText.isEmpty());
        }) {}

  TPrompter& Prompter() override { return Prompter_; }
  TRootDir& Project() override { return Project_; }
  TSettings& Settings() override { return Settings_; }
  TSearchState& Search() override { return Search_; }
  TCommandTable& Commands() override { return Commands_; }
  TStatusSink& Status() override { return *this; }
  TChildWindow* ActiveChild() const override { return Active; }
  std::vector<TChildWindow*> Children() const override { return Windows; }
  void Activate(TChildWindow& window) override { Active = &window; }
  // A new window holding fileName, unless the name is among Unopenable.
  TChildWindow* OpenWindow(const QString& fileName) override {
    if (Unopenable.contains(fileName)) return nullptr;
    TTestChild& child = Opened_.emplace_back();
    child.Open(fileName);
    Windows.push_back(&child);
    Active = &child;
    return &child;
  }
  QWidget* DialogParent() override { return nullptr; }
  void ShowReplaceSection(bool visible) override { Search_.ReplaceSectionVisible = visible; }
  void Test(const QString& fileName) override { Tested.push_back(fileName); }
  QString OpenDialogDir() const override { return {}; }
  QString& FontColorText() override { return FontColor_; }

  TScriptedPrompter& Script() { return Prompter_; }
  QString StatusText(TStatusField field) const {
    const auto it = Status_.find(field);
    return it == Status_.end() ? QString() : it->second;
  }

  TChildWindow* Active = nullptr;
  std::vector<TChildWindow*> Windows;
  QStringList Unopenable;
  std::vector<QString> Tested;

 private:
  void SetStatusText(TStatusField field, const QString& text) override { Status_[field] = text; }

  TScriptedPrompter Prompter_;
  TRootDir Project_;
  TSettings Settings_;
  TSearchState Search_;
  TCommandTable Commands_;
  QString FontColor_ = QStringLiteral("FFFFFF");
  std::map<TStatusField, QString> Status_;
  std::deque<TTestChild> Opened_;
};

}  // namespace vesnor::test
