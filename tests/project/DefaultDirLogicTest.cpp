// The directory picker's logic: where it starts, what it shows, and MakeDir.
#include "project/DefaultDirLogic.h"

#include "project/ProjectTexts.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
namespace texts = projecttexts;

// Paths are built under the test home; Dir() ends with a slash, which is why the last check in the
// error test adds one to Path().
class DefaultDirTest : public ::testing::Test {
 protected:
  QString Dir(const QString& rel = {}) const { return Home.Dir() + rel; }
  // Scripts one error box that has only OK and is answered with OK.
  void ExpectError(const QString& text) {
    Prompter.ExpectMessage(text, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  }

  test::TTestHome Home;
  TScriptedPrompter Prompter;
};

TEST_F(DefaultDirTest, TheTreeStartsAtTheFileSystemRootAndTheHomeFolder) {
  EXPECT_EQ(TDefaultDirLogic::StartingPoints(), QStringList({"/", QDir::homePath()}));
}

// The trailing slash is dropped, and a missing path falls back to its nearest existing ancestor (a
// for a/gone/deeper). The root stays as it is, and an empty or relative path starts at the home
// folder.
TEST_F(DefaultDirTest, StartsAtTheNearestDirectoryThatExists) {
  QDir().mkpath(Dir("a/b"));
  EXPECT_EQ(TDefaultDirLogic(Prompter, Dir("a/b/")).Path(), Dir("a/b"));
  EXPECT_EQ(TDefaultDirLogic(Prompter, Dir("a/gone/deeper")).Path(), Dir("a"));
  EXPECT_EQ(TDefaultDirLogic(Prompter, "/").Path(), "/");
  EXPECT_EQ(TDefaultDirLogic(Prompter, "").Path(), QDir::homePath());
  EXPECT_EQ(TDefaultDirLogic(Prompter, "relative/dir").Path(), QDir::homePath());
}

// A new name is made and chosen. The same name again succeeds and chooses the directory already
// there. Below the root the result is /tmp, not //tmp.
TEST_F(DefaultDirTest, MakeDirMakesTheDirectoryBelowTheChosenOneAndChoosesIt) {
  TDefaultDirLogic logic(Prompter, Dir());
  Prompter.AnswerText("new site", texts::NewDirectoryName);
  EXPECT_TRUE(logic.MakeDir());
  EXPECT_TRUE(QFileInfo(Dir("new site")).isDir());
  EXPECT_EQ(logic.Path(), Dir("new site"));
  // A directory of that name already there is chosen as it is.
  logic.Choose(Dir());
  Prompter.AnswerText("new site", texts::NewDirectoryName);
  EXPECT_TRUE(logic.MakeDir());
  EXPECT_EQ(logic.Path(), Dir("new site"));
  // From the file system's root no "/" is doubled.
  logic.Choose("/");
  Prompter.AnswerText("tmp", texts::NewDirectoryName);
  EXPECT_TRUE(logic.MakeDir());
  EXPECT_EQ(logic.Path(), "/tmp");
}

// Making sub below a plain file fails. So do a name whose parent is missing, .. and . (each gets
// its own scripted error). After all of them the chosen path is still the test home.
TEST_F(DefaultDirTest, ADirectoryThatCannotBeMadeIsAnUnexpectedError) {
  Home.WriteFile("plain", "");
  TDefaultDirLogic logic(Prompter, Dir());
  logic.Choose(Dir("plain"));  // a file where a directory should be
  Prompter.AnswerText("sub", texts::NewDirectoryName);
  ExpectError("Unexpected error.");
  EXPECT_FALSE(logic.MakeDir());
  logic.Choose(Dir());
  for (const char* name : {"missing/sub", "..", "."}) {
    Prompter.AnswerText(name, texts::NewDirectoryName);
    ExpectError("Unexpected error.");
    EXPECT_FALSE(logic.MakeDir()) << name;
  }
  EXPECT_EQ(logic.Path() + "/", Dir());
}

// A name of blanks gets its own error, while cancelling (nullopt) returns false without a message.
// Neither leaves a directory behind.
TEST_F(DefaultDirTest, ABlankNameOrCancelMakesNothing) {
  TDefaultDirLogic logic(Prompter, Dir());
  Prompter.AnswerText("   ", texts::NewDirectoryName);
  ExpectError("Please enter a name for the new directory.");
  EXPECT_FALSE(logic.MakeDir());
  Prompter.AnswerText(std::nullopt, texts::NewDirectoryName);
  EXPECT_FALSE(logic.MakeDir());
  EXPECT_EQ(QDir(Dir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace vesnor
