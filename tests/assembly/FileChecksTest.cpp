/*
 * Checks what the assembly logic refuses. Each parameterized case spoils one field of a working
 * definition, and the run must show that case's error while leaving the page, any backup and the
 * project file as they were. Cases write "{site}" into fields and messages, and Placed swaps it
 * for the real site root only after the case's change has run. The TargetCheck tests cover the
 * target rule on its own: which spellings of the project root pass, that a refused target falls
 * back to the bare root, how TargetPath maps onto the site, and what happens with no root or no
 * current project.
 */
#include "AssemblyFixture.h"

#include <QFile>

#include <functional>
#include <ostream>

namespace vesnor {
namespace {

using test::AssemblyFixture;
namespace texts = assemblytexts;

// "{site}" in a case stands for the project's root directory.
struct TCheckCase {
  // Also names the generated test, through the instantiation's last argument, and is what PrintTo
  // prints.
  const char* Name;
  // Runs on the fixture's working definition before any "{site}" in it is replaced.
  std::function<void(TAssemblyDefinition&)> Change;
  // Expected error text, still holding "{site}" where the site root belongs.
  QString Message;
  // Target the definition must hold after the refused run. The default is the untouched target,
  // and the target cases expect the bare root instead.
  QString TargetAfter = "Project_Root:\\page.htm";
};
// gtest finds this overload by argument-dependent lookup, so failure output shows the case's name
// rather than its raw bytes.
void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.Name; }

class FailedCheck : public AssemblyFixture, public ::testing::WithParamInterface<TCheckCase> {
 protected:
  // replace works on the copy taken by value. For example, "{site}/gone.htm" becomes
  // Home.Path("Site") followed by "/gone.htm".
  QString Placed(QString text) const { return text.replace("{site}", Home.Path("Site")); }
};

TEST_P(FailedCheck, StopsWithItsMessageBeforeAnyFileIsTouched) {
  // The old page is written first so the test can see that the refused run left it alone.
  WritePieces();
  WriteSite("page.htm", "old page");
  const std::unique_ptr<TMakeFormLogic> logic = Dialog();
  TAssemblyDefinition& d = logic->Fields;
  d = PiecesDefinition();
  GetParam().Change(d);
  // Placed has to run after Change, because the placeholders come from the case. Fields without
  // "{site}" pass through unchanged.
  for (QString* field : {&d.Header, &d.Directory, &d.From, &d.To, &d.Tail, &d.Target}) *field = Placed(*field);

  // The error is scripted before the click, and its OK button is answered with mrOk.
  Prompter.ExpectMessage(Placed(GetParam().Message), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), "old page");
  // No page.BAK means the old page was never set aside.
  EXPECT_FALSE(SiteHas("page.BAK"));
  // No P1.INI means the definition was not stored either.
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
  EXPECT_EQ(d.Target, GetParam().TargetAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedCheck,
    ::testing::Values(
        TCheckCase{"missing_header", [](auto& d) { d.Header = "{site}/gone.htm"; }, "{site}/gone.htm does not exist."},
        TCheckCase{"header_is_a_directory", [](auto& d) { d.Header = "{site}/body"; }, "{site}/body does not exist."},
        TCheckCase{"missing_body_directory", [](auto& d) { d.Directory = "{site}/nobody"; },
                   "{site}/nobody does not exist."},
        // What a definition without its keys reads as.
        TCheckCase{"stored_default_directory", [](auto& d) { d.Directory = "None"; }, "None does not exist."},
        TCheckCase{"missing_single_body_file_named_as_typed", [](auto& d) { d.From = d.To = "P05"; },
                   "{site}/body/P05 does not exist."},
        TCheckCase{"missing_tail", [](auto& d) { d.Tail = "{site}/gone.htm"; }, "{site}/gone.htm does nog exist."},
        TCheckCase{"target_without_the_root", [](auto& d) { d.Target = "C:\\page.htm"; }, texts::UseProjectRoot,
                   "Project_Root:\\"},
        TCheckCase{"target_root_without_colon", [](auto& d) { d.Target = "Project_Root\\page.htm"; },
                   texts::UseProjectRoot, "Project_Root:\\"},
        TCheckCase{"target_climbing_out_of_the_root", [](auto& d) { d.Target = "Project_Root:\\sub\\..\\..\\x.htm"; },
                   texts::UseProjectRoot, "Project_Root:\\"},
        TCheckCase{"target_climbing_out_with_slashes", [](auto& d) { d.Target = "project_root:\\../x.htm"; },
                   texts::UseProjectRoot, "Project_Root:\\"}),
    [](const auto& info) { return std::string(info.param.Name); });

class TargetCheck : public AssemblyFixture {};

TEST_F(TargetCheck, AcceptsTheRootInAnyLetterCaseAndResetsAnythingElse) {
  const std::unique_ptr<TMakeFormLogic> logic = Dialog();
  // "a..b" is a file name with two dots inside it, not a step up a level, so it passes.
  for (const QString ok : {"Project_Root:\\", "project_root:\\a.htm", "PROJECT_ROOT:\\sub\\a..b.htm"}) {
    logic->Fields.Target = ok;
    EXPECT_TRUE(logic->TargetEditCheck()) << ok.toStdString();
    EXPECT_EQ(logic->Fields.Target, ok);
  }
  Prompter.ExpectMessage(texts::UseProjectRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  logic->Fields.Target = "/etc/page.htm";
  EXPECT_FALSE(logic->TargetEditCheck());
  // A refused target is reset to the bare root after the single scripted error.
  EXPECT_EQ(logic->Fields.Target, "Project_Root:\\");
}

TEST_F(TargetCheck, TargetPathJoinsTheRootWithTheSystemsSeparator) {
  const std::unique_ptr<TMakeFormLogic> logic = Dialog();
  logic->Fields.Target = "Project_Root:\\news\\Page.htm";
  // The "Project_Root:\" prefix maps to the site root and the backslashes to '/', so
  // "news\Page.htm" lands at Site("news/Page.htm").
  EXPECT_EQ(logic->TargetPath(), Site("news/Page.htm"));
}

TEST_F(TargetCheck, ProjectWithoutRootAssemblesNothing) {
  WritePieces();
  // Project 1 has a name but no Root key.
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n");
  // Replacing Project makes the dialog created next read this INI.
  Project = std::make_unique<TRootDir>(Prompter, Home.Path("VESNOR.INI"));
  const std::unique_ptr<TMakeFormLogic> logic = Dialog();
  logic->Fields = PiecesDefinition();
  Prompter.ExpectMessage("No Project Root Directory was given.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic->RunButtonClick(TAssemblySender::asRun));
}

TEST_F(TargetCheck, WithoutACurrentProjectTheDialogIsNotShown) {
  // Scripted before TRootDir is built, because reading an INI without CurrentProject raises this
  // message during construction.
  Prompter.ExpectMessage("No default project available.", TModalResult::mrOk);
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n");
  Project = std::make_unique<TRootDir>(Prompter, Home.Path("VESNOR.INI"));
  Prompter.ExpectMessage("Sorry, you need to select a project first.", TMsgDlgType::mtInformation, mbOK,
                         TModalResult::mrOk);
  // The static check refuses the dialog before any TMakeFormLogic exists.
  EXPECT_FALSE(TMakeFormLogic::ProjectSelected(*Project, Prompter));
  // Nor does a dialog made all the same write a project file numbered 0.
  const std::unique_ptr<TMakeFormLogic> logic = Dialog();
  EXPECT_TRUE(logic->Names().isEmpty());
  // One message for each click that follows: Run, then New.
  Prompter.ExpectMessage("Sorry, you need to select a project first.", TModalResult::mrOk)
      .ExpectMessage("Sorry, you need to select a project first.", TModalResult::mrOk);
  EXPECT_FALSE(logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_FALSE(logic->NewButtonClick());
  // Without a current project the project number would be 0, and no such file may appear.
  EXPECT_FALSE(QFile::exists(Home.Path("P0.INI")));
}

}  // namespace
}  // namespace vesnor
