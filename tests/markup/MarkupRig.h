#pragma once
// A markup command's surroundings without a window: an editor window that
// tells what the test sets, dialogs answered by the test, a scripted
// prompter, and a real project object over a site in a temporary directory.

#include "markup/ExtendedFormLogic.h"
#include "markup/FontColorFormLogic.h"
#include "markup/FormsInputFormLogic.h"
#include "markup/HRFormLogic.h"
#include "markup/ImageFormLogic.h"
#include "markup/MarkupCommand.h"
#include "project/RootDir.h"
#include "shell/FrameTexts.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace vesnor {

inline void PrintTo(const TMarkupInsert& insert, std::ostream* os) {
  *os << "{kind " << int(insert.Kind) << ", \"" << insert.Open.toStdString() << "\", \"" << insert.Close.toStdString()
      << "\", offset " << insert.CaretOffset << (insert.Ordered ? ", ordered" : "") << ", message \""
      << insert.Message.toStdString() << "\"}";
}

}  // namespace vesnor

namespace vesnor::test {

class TFakeMarkupWindow : public TMarkupWindow {
 public:
  QString File;
  bool Project = false;
  bool Selected = false;
  QString Selection;
  QString Body;
  QString DocumentTitle;
  TLineEnd End = TLineEnd::leCRLF;
  TLinkTarget Target;
  // The name the save-first step gives the document; nullopt: the user
  // cancelled the save.
  std::optional<QString> NameAfterSave;
  int SaveFirstCount = 0;

  void Select(const QString& text) {
    Selected = true;
    Selection = text;
  }

  QString FileName() const override { return File; }
  bool InProject() const override { return Project; }
  bool HasSelection() const override { return Selected; }
  QString SelText() const override { return Selection.left(255); }
  QString BodyTag() const override { return Body; }
  QString Title() const override { return DocumentTitle; }
  TLineEnd LineEnd() const override { return End; }
  TLinkTarget& LinkTarget() override { return Target; }
  bool SaveFirst() override {
    ++SaveFirstCount;
    if (NameAfterSave) File = *NameAfterSave;
    return NameAfterSave.has_value();
  }
};

// Each dialog the test expects gets an answer: a function that may change
// the fields and says OK (true) or Cancel. A dialog without one fails the test.
class TScriptedMarkupDialogs : public TMarkupDialogs {
 public:
  std::function<bool(TURLFormLogic&)> URL;
  std::function<bool(TImageFormLogic&)> Image;
  std::function<bool(THRFormLogic&)> HR;
  std::function<bool(TFontColorFormLogic&)> FontColor;
  std::function<bool(TFormsInputFormLogic&)> FormsInput;
  std::function<bool(TExtendedFormLogic&)> Extended;
  std::function<std::optional<QString>(const QString& caption)> SelectFile;

  bool URLForm(TURLFormLogic& form) override { return Answer(URL, form, "link"); }
  bool ImageForm(TImageFormLogic& form) override { return Answer(Image, form, "image"); }
  bool HRForm(THRFormLogic& form) override { return Answer(HR, form, "rule"); }
  bool FontColorForm(TFontColorFormLogic& form) override { return Answer(FontColor, form, "colour"); }
  bool FormsInputForm(TFormsInputFormLogic& form) override { return Answer(FormsInput, form, "input field"); }
  bool ExtendedForm(TExtendedFormLogic& form) override { return Answer(Extended, form, "special character"); }
  std::optional<QString> SelectProjectFile(const QString& caption) override {
    if (SelectFile) return SelectFile(caption);
    ADD_FAILURE() << "unexpected file selection dialog";
    return std::nullopt;
  }

 private:
  template <typename TForm>
  static bool Answer(const std::function<bool(TForm&)>& answer, TForm& form, const char* name) {
    if (answer) return answer(form);
    ADD_FAILURE() << "unexpected " << name << " dialog";
    return false;
  }
};

// The special character button whose entity this is.
inline std::size_t CharacterIndex(const char* entity) {
  const auto chars = TExtendedFormLogic::Characters();
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (QLatin1String(chars[i].Entity) == QLatin1String(entity)) return i;
  ADD_FAILURE() << "no button for " << entity;
  return 0;
}

// Hands each command that asks for dialogs the same test dialogs, as a
// factory of the main window's services would hand out new ones.
class TForwardingMarkupDialogs : public TMarkupDialogs {
 public:
  explicit TForwardingMarkupDialogs(TMarkupDialogs& to) : To_(to) {}
  bool URLForm(TURLFormLogic& form) override { return To_.URLForm(form); }
  bool ImageForm(TImageFormLogic& form) override { return To_.ImageForm(form); }
  bool HRForm(THRFormLogic& form) override { return To_.HRForm(form); }
  bool FontColorForm(TFontColorFormLogic& form) override { return To_.FontColorForm(form); }
  bool FormsInputForm(TFormsInputFormLogic& form) override { return To_.FormsInputForm(form); }
  bool ExtendedForm(TExtendedFormLogic& form) override { return To_.ExtendedForm(form); }
  std::optional<QString> SelectProjectFile(const QString& caption) override { return To_.SelectProjectFile(caption); }

 private:
  TMarkupDialogs& To_;
};

class MarkupRig {
 public:
  MarkupRig() { Settings.CaseStyle = csUpperCase; }
  MarkupRig(const MarkupRig&) = delete;
  MarkupRig& operator=(const MarkupRig&) = delete;

  // A project "Site" rooted at Home/site with pages in "pages" and images in
  // "img", and an editor window holding one of its pages.
  void UseProject(const QString& page = QStringLiteral("pages/index.htm")) {
    Project.Number = 1;
    Project.Name = QStringLiteral("Site");
    Project.Root = Home.Dir() + QStringLiteral("site");
    Project.RootDir = Project.Root + '/';
    Project.HTML = QStringLiteral("pages");
    Project.Images = QStringLiteral("img");
    Project.Email = QStringLiteral("me@example.org");
    Window.Project = true;
    Window.File = page.isEmpty() ? QString() : SitePath(page);
  }
  QString SitePath(const QString& rel) const { return Home.Dir() + QStringLiteral("site/") + rel; }

  TMarkupInsert RunCommand(TMarkupCommand command) { return RunMarkupCommand(command, Context); }

  TTestHome Home;
  TScriptedPrompter Prompter;
  TRootDir Project{Prompter};
  TMarkupSettings Settings;
  TFakeMarkupWindow Window;
  TScriptedMarkupDialogs Dialogs;
  QString FontColorText = QStringLiteral("FFFFFF");
  TMarkupContext Context{Settings, Project, Prompter, Dialogs, Window, FontColorText, texts::SaveFirstMessage};
};

class MarkupTest : public ::testing::Test, public MarkupRig {};

}  // namespace vesnor::test
