// The editor window's document name and project membership without widgets:
// Save, Save as, Save first, the question before closing, and the name asked
// for a document that has none.
#include "shell/EditFile.h"

#include "platform/ProfileFile.h"
#include "project/RootDir.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;

// The error SaveAs shows when a project window is given a name outside the project's root
// directory.
const QString NotInRoot = QStringLiteral("Not in the Project Root Directory!");

// Each test gets a home holding one project, "Home", whose root is <home>/site and whose HTML
// directory is its pages subdirectory, plus a sibling directory "elsewhere" outside the root.
class EditFileTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TRootDir> Project;
  std::unique_ptr<TEditFile> File;
  QStringList Written;  // every name the document was written under
  // Counts calls of NameChanged, so a test can tell whether the document's name was set.
  int NameChanges = 0;

  // Home.Dir() is joined to names without a slash, so these paths rely on it ending in one.
  QString Root() const { return Home.Dir() + "site"; }
  QString Page(const QString& name) const { return Root() + "/pages/" + name; }
  QString Outside(const QString& name) const { return Home.Dir() + "elsewhere/" + name; }

  void SetUp() override {
    QDir().mkpath(Root() + "/pages");
    QDir().mkpath(Home.Dir() + "elsewhere");
    // The HTML directory is written in the settings' own form, Project_Root:\pages; the first Save
    // test compares the dialog's start directory with HTMLDirectory(), which this setting
    // determines.
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n[Project1]\r\nName=Home\r\nRoot=" +
                       Root().toUtf8() + "\r\nHTML=Project_Root:\\pages\r\n");
    Project = std::make_unique<TRootDir>(Prompter, Home.Path("VESNOR.INI"));
    // The settings name a single project, which must load as number 1, since every expectation
    // about OpenFiles and P1.INI depends on it.
    ASSERT_EQ(Project->Number, 1);
    File = MakeFile(1);
  }

  // Tag marks the window's project membership: 1 for a project window, 0 for one outside the
  // project. WriteTo stands in for the editor control: it records each name and throws
  // runtime_error when the file cannot be created, which TEditFile must turn into a message.
  std::unique_ptr<TEditFile> MakeFile(int tag) {
    auto file = std::make_unique<TEditFile>(*Project, Prompter);
    file->Tag = tag;
    file->WriteTo = [this](const QString& name) {
      QFile out(name);
      if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("Unable to create " + name.toStdString());
      out.write("text");
      Written << name;
    };
    file->NameChanged = [this] { ++NameChanges; };
    return file;
  }

  // P1.INI holds the project's page lists, each page relative to the root with a backslash, e.g.
  // pages\Index.htm.
  QStringList Section(const char* name) const { return TProfileFile(Home.Path("P1.INI")).ReadSection(name); }
};

// ---------------------------------------------------------------- Save and Save as

TEST_F(EditFileTest, SaveOfANewProjectWindowAsksForTheNameInThePagesDirectory) {
  // SaveDialogDir is set elsewhere to show that, for an unnamed project window, the dialog starts
  // in the project's HTML directory instead.
  File->SaveDialogDir = "/tmp";
  Prompter.AnswerSave(Page("Index.htm"));
  EXPECT_TRUE(File->Save());
  const TFileDialogRequest& asked = Prompter.History().at(0).File;
  EXPECT_EQ(asked.InitialDir, Project->HTMLDirectory());
  EXPECT_EQ(asked.Filter, "HTML Files (*.html)|*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(Prompter.History().at(0).Text, "");  // the dialog's own title
  EXPECT_EQ(File->FileName, Page("Index.htm"));  // the name keeps its case
  EXPECT_EQ(NameChanges, 1);
  EXPECT_EQ(Written, QStringList{Page("Index.htm")});
  EXPECT_EQ(Section("NewHTML"), QStringList{"pages\\Index.htm"});
  EXPECT_EQ(Section("AllHTML"), QStringList{"pages\\Index.htm"});
  EXPECT_EQ(Project->OpenFiles, QStringList{Page("Index.htm")});
}

// A second Save writes the file again, but the name must not be added twice to OpenFiles or
// NewHTML.
TEST_F(EditFileTest, SavingAgainListsTheOpenFileOnce) {
  File->FileName = Page("a.htm");
  EXPECT_TRUE(File->Save());
  EXPECT_TRUE(File->Save());
  EXPECT_EQ(Written, QStringList({Page("a.htm"), Page("a.htm")}));
  EXPECT_EQ(Project->OpenFiles, QStringList{Page("a.htm")});
  EXPECT_EQ(Section("NewHTML"), QStringList{"pages\\a.htm"});
}

// Tag 0: saving a window outside the project touches neither OpenFiles nor the page lists.
TEST_F(EditFileTest, SaveOfAWindowOutsideTheProjectLeavesTheProjectAlone) {
  File = MakeFile(0);
  File->FileName = Outside("x.htm");
  EXPECT_TRUE(File->Save());
  EXPECT_EQ(Written, QStringList{Outside("x.htm")});
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_TRUE(Section("AllHTML").isEmpty());
}

// The refused name leaves FileName as it was, writes nothing and never fires NameChanged.
TEST_F(EditFileTest, SaveAsOfAProjectWindowRefusesANameOutsideTheRoot) {
  File->FileName = Page("a.htm");
  Prompter.AnswerSave(Outside("b.htm"));
  Prompter.ExpectMessage(NotInRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(File->SaveAs());
  EXPECT_EQ(File->FileName, Page("a.htm"));
  EXPECT_TRUE(Written.isEmpty());
  EXPECT_EQ(NameChanges, 0);
}

// For a named document the dialog starts at SaveDialogDir and proposes only the base name; a
// directory under the root other than pages still counts as part of the project.
TEST_F(EditFileTest, SaveAsProposesTheNameAndKeepsAProjectDirectory) {
  File->FileName = Page("a.htm");
  QDir().mkpath(Root() + "/other");
  File->SaveDialogDir = Root() + "/other";
  Prompter.AnswerSave(Root() + "/other/b.htm");
  EXPECT_TRUE(File->SaveAs());
  const TFileDialogRequest& asked = Prompter.History().at(0).File;
  EXPECT_EQ(asked.InitialDir, Root() + "/other");
  EXPECT_EQ(asked.FileName, "a.htm");
  EXPECT_EQ(File->FileName, Root() + "/other/b.htm");
  EXPECT_EQ(Section("AllHTML"), QStringList{"other\\b.htm"});
}

// An unnamed document's Save goes through the dialog; std::nullopt stands for Cancel, so Save
// returns false, writes nothing and leaves the name empty.
TEST_F(EditFileTest, CancelledSaveAsSavesNothing) {
  Prompter.AnswerSave(std::nullopt);
  EXPECT_FALSE(File->Save());
  EXPECT_TRUE(File->FileName.isEmpty());
  EXPECT_TRUE(Written.isEmpty());
}

// "blocker" is a plain file, so creating blocker/a.htm fails; the thrown text reaches the user as
// an error message, and Save returns false. Tag 0 keeps the project out of it.
TEST_F(EditFileTest, AFailedWriteIsReportedAndNotTakenForASave) {
  File->FileName = Home.Dir() + "blocker/a.htm";
  Home.WriteFile("blocker", "a file, not a directory");
  File->Tag = 0;
  Prompter.ExpectMessage("Unable to create " + File->FileName, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(File->Save());
}

// SaveFirst shows its explanation first, so the save dialog is the second History entry; that
// dialog alone carries the new-project-file title, and SaveRequested is cleared once it is done.
TEST_F(EditFileTest, SaveFirstExplainsWhyAndTitlesTheDialog) {
  Prompter.ExpectMessage(
      "Save this file first. Vesnor needs to know the filename in order to determine the relative pathname of the "
      "image you want to link.",
      TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.AnswerSave(Page("new.htm"));
  EXPECT_TRUE(File->SaveFirst());
  EXPECT_EQ(Prompter.History().at(1).Text, "Please give the name for the new Project File");
  EXPECT_FALSE(File->SaveRequested);
  EXPECT_EQ(Written, QStringList{Page("new.htm")});
  // The next Save as has the dialog's own title again.
  Prompter.AnswerSave(std::nullopt);
  File->SaveAs();
  EXPECT_EQ(Prompter.History().back().Text, "");
}

// Cancelling the dialog makes SaveFirst return false so the calling command stops, and
// SaveRequested is still cleared.
TEST_F(EditFileTest, SaveFirstCancelledStopsTheCommand) {
  Prompter.ExpectMessage("", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.AnswerSave(std::nullopt);
  EXPECT_FALSE(File->SaveFirst());
  EXPECT_FALSE(File->SaveRequested);
}

// ---------------------------------------------------------------- closing

struct TCloseRow {
  const char* Name;
  bool Modified;
  bool Untitled;
  TModalResult Answer;      // to "Save Changes to ..."; mrNone: not asked
  bool SaveDialogAnswered;  // for an untitled document answered Yes
  bool MayClose;
  bool Saved;
};

void PrintTo(const TCloseRow& r, std::ostream* os) { *os << r.Name; }

class CloseQuery : public EditFileTest, public ::testing::WithParamInterface<TCloseRow> {};

// The question is scripted only when Answer is set, so an unmodified document is not expected to
// be asked. An untitled document's question names it "Untitled"; answering Yes then opens the save
// dialog, whose Cancel keeps the window open.
TEST_P(CloseQuery, AsksForModifiedDocumentsOnly) {
  const TCloseRow& row = GetParam();
  File->FileName = row.Untitled ? QString() : Page("a.htm");
  const QString caption = row.Untitled ? "Untitled" : "a.htm";
  if (row.Answer != TModalResult::mrNone)
    Prompter.ExpectMessage("Save Changes to '" + caption + "'?", TMsgDlgType::mtConfirmation, mbYesNoCancel,
                           row.Answer);
  if (row.Untitled && row.Answer == TModalResult::mrYes)
    Prompter.AnswerSave(row.SaveDialogAnswered ? std::optional<QString>(Page("b.htm")) : std::nullopt);
  EXPECT_EQ(File->CloseQuery(row.Modified, caption), row.MayClose);
  // Saved is judged only by whether WriteTo ran at all.
  EXPECT_EQ(!Written.isEmpty(), row.Saved);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CloseQuery,
    ::testing::Values(TCloseRow{"unmodified", false, false, TModalResult::mrNone, false, true, false},
                      TCloseRow{"cancel_keeps_it_open", true, false, TModalResult::mrCancel, false, false, false},
                      TCloseRow{"no_closes_without_saving", true, false, TModalResult::mrNo, false, true, false},
                      TCloseRow{"yes_saves_and_closes", true, false, TModalResult::mrYes, false, true, true},
                      TCloseRow{"yes_untitled_named", true, true, TModalResult::mrYes, true, true, true},
                      TCloseRow{"yes_untitled_cancelled_keeps_it_open", true, true, TModalResult::mrYes, false, false,
                                false}),
    [](const auto& info) { return std::string(info.param.Name); });

// SaveModified asks with its own wording, "<name> has been Modified, Save File?", and returns the
// answer unchanged.
TEST_F(EditFileTest, SaveModifiedAsksInTheControlsWords) {
  Prompter.ExpectMessage("a.htm has been Modified, Save File?", TMsgDlgType::mtConfirmation, mbYesNoCancel,
                         TModalResult::mrNo);
  EXPECT_EQ(File->SaveModified("a.htm"), TModalResult::mrNo);
}

// ---------------------------------------------------------------- a document without a name

struct TNewFileRow {
  // SaveAnswers are the answers, in order, to each save dialog shown, std::nullopt meaning Cancel;
  // TagAfter is 0 when the document ends up outside the project.
  const char* Name;
  int Tag;
  std::vector<std::optional<const char*>> SaveAnswers;  // "in:x" under the pages, "out:x" elsewhere
  TModalResult Member;                                  // mrNone: not asked
  bool SavedAnyway;                                     // "File will be saved anyway." shown
  bool Save;
  const char* FileName;  // as an answer above; "" for none
  int TagAfter;
  const char* Listed;  // the page in AllHTML and NewHTML, "" for none
};

void PrintTo(const TNewFileRow& r, std::ostream* os) { *os << r.Name; }

class SaveNewFile : public EditFileTest, public ::testing::WithParamInterface<TNewFileRow> {
 protected:
  // "in:x" maps to <root>/pages/x and "out:x" to the elsewhere directory; 3 and 4 are the lengths
  // of those prefixes, and an empty answer gives an empty name.
  QString Resolve(const QString& answer) const {
    if (answer.isEmpty()) return {};
    return answer.startsWith("in:") ? Page(answer.mid(3)) : Outside(answer.mid(4));
  }
};

TEST_P(SaveNewFile, QuestionsAndOutcomes) {
  const TNewFileRow& row = GetParam();
  File = MakeFile(row.Tag);
  for (std::size_t i = 0; i < row.SaveAnswers.size(); ++i) {
    const auto& a = row.SaveAnswers[i];
    Prompter.AnswerSave(a ? std::optional<QString>(Resolve(*a)) : std::nullopt);
    // The membership question is scripted after the first answer only, since these rows reach it
    // after the first name given lies outside the root.
    if (i == 0 && row.Member != TModalResult::mrNone)
      Prompter.ExpectMessage("Do you want to save this file as member of this project?", TMsgDlgType::mtConfirmation,
                             mbYesNo, row.Member);
  }
  if (row.SavedAnyway)
    Prompter.ExpectMessage("File will be saved anyway.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  EXPECT_EQ(File->SaveNewFile(), row.Save);
  EXPECT_EQ(File->FileName, Resolve(row.FileName));
  EXPECT_EQ(File->Tag, row.TagAfter);
  const QStringList listed = QString(row.Listed).isEmpty() ? QStringList() : QStringList{row.Listed};
  EXPECT_EQ(Section("AllHTML"), listed);
  EXPECT_EQ(Section("NewHTML"), listed);
  // SaveNewFile only settles the name, the tag and the page lists; the document's bytes are
  // written by the control, so WriteTo must never run here.
  EXPECT_TRUE(Written.isEmpty());  // the control writes it
}

// Traces: in outside_then_inside the first name is outside, Yes to membership opens the dialog
// again, and b.htm under pages joins the project with Tag 1. In outside_twice_saved_anyway a
// second outside name brings "saved anyway" and Tag 0. In cancelled_twice two cancels after Yes
// leave no name and false.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveNewFile,
    ::testing::Values(
        TNewFileRow{"cancelled", 1, {std::nullopt}, TModalResult::mrNone, false, false, "", 1, ""},
        TNewFileRow{"outside_project_window", 0, {"out:a.htm"}, TModalResult::mrNone, false, true, "out:a.htm", 0, ""},
        TNewFileRow{
            "inside_root_joins", 1, {"in:a.htm"}, TModalResult::mrNone, false, true, "in:a.htm", 1, "pages\\a.htm"},
        TNewFileRow{"outside_declined", 1, {"out:a.htm"}, TModalResult::mrNo, false, true, "out:a.htm", 0, ""},
        TNewFileRow{"outside_then_inside",
                    1,
                    {"out:a.htm", "in:b.htm"},
                    TModalResult::mrYes,
                    false,
                    true,
                    "in:b.htm",
                    1,
                    "pages\\b.htm"},
        TNewFileRow{"outside_twice_saved_anyway",
                    1,
                    {"out:a.htm", "out:b.htm"},
                    TModalResult::mrYes,
                    true,
                    true,
                    "out:b.htm",
                    0,
                    ""},
        TNewFileRow{"cancelled_once_then_inside",
                    1,
                    {"out:a.htm", std::nullopt, "in:c.htm"},
                    TModalResult::mrYes,
                    false,
                    true,
                    "in:c.htm",
                    1,
                    "pages\\c.htm"},
        TNewFileRow{"cancelled_twice",
                    1,
                    {"out:a.htm", std::nullopt, std::nullopt},
                    TModalResult::mrYes,
                    false,
                    false,
                    "",
                    1,
                    ""}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor
