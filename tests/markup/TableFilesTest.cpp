// TABLE.INI keeping the assistant's place, and the preview page TABLE.HTM in
// the temporary directory: written, made where missing, never written through
// a link, and every failure told with the directory it was meant for.
#include "markup/TableFiles.h"

#include "markup/TableFormLogic.h"
#include "markup/TableTexts.h"
#include "platform/ProfileFile.h"

#include "FileSystemFaults.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;

TEST(TableIni, PlaceIsKeptInItsSection) {
  TTestHome home;
  // TTestHome sets up the home directory, and the INI file name resolves to TABLE.INI in it.
  EXPECT_EQ(TableIniFileName(), home.Path("TABLE.INI"));
  // A missing file gives the default place {2, 2}.
  EXPECT_EQ(ReadTableFormPlace(home.Path("TABLE.INI")), (TTableFormPlace{2, 2}));

  // This file is written as if edited by hand: it has a comment line, the section and key in lower
  // case, and a hex value, so offsetx=0x10 is read as 16 into the second field.
  home.WriteFile("TABLE.INI", "; by hand\r\n[tableassistant]\r\noffsetx=0x10\r\n");
  EXPECT_EQ(ReadTableFormPlace(home.Path("TABLE.INI")), (TTableFormPlace{2, 16}));

  // Writing keeps the comment and the existing key's spelling and adds the missing OFFSETY key in
  // capitals, so {120, 340} puts 120 in OFFSETY and 340 in offsetx.
  WriteTableFormPlace(home.Path("TABLE.INI"), {120, 340});
  EXPECT_EQ(ReadTableFormPlace(home.Path("TABLE.INI")), (TTableFormPlace{120, 340}));
  EXPECT_EQ(home.ReadFile("TABLE.INI"), "; by hand\r\n[tableassistant]\r\noffsetx=340\r\nOFFSETY=120\r\n");

  home.WriteFile("blocker", "a file, not a directory");
  // A regular file where a directory must be makes the write throw rather than return.
  EXPECT_THROW(WriteTableFormPlace(home.Path("blocker/TABLE.INI"), {1, 1}), EProfileWriteError);
}

// The directory's entries, to see that nothing is left beside TABLE.HTM.
QStringList Entries(const QString& directory) {
  // Hidden and system entries are listed too, so a leftover temporary file would show.
  QStringList entries =
      QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  entries.sort();
  return entries;
}

TEST(TablePreviewFile, WritesTheLinesAsTableHtm) {
  TTestHome home;
  // The directory need not exist yet, and the file name is the directory plus "/TABLE.HTM".
  const TTablePreviewFile preview(home.Path("temp/made/here"));
  EXPECT_EQ(preview.Directory(), home.Path("temp/made/here"));
  EXPECT_EQ(preview.FileName(), home.Path("temp/made/here/TABLE.HTM"));

  TScriptedPrompter prompter;
  // Prepare makes each missing level of the path.
  EXPECT_TRUE(preview.Prepare(prompter));
  EXPECT_TRUE(QFileInfo(preview.Directory()).isDir());

  TTableFormLogic form;
  // The default form previews a three by three table, and every line, the last one included, ends
  // in CRLF.
  ASSERT_TRUE(preview.Write(form.PreviewLines(), prompter));
  EXPECT_EQ(home.ReadFile("temp/made/here/TABLE.HTM"),
            "<TITLE>Preview of your new table</TITLE>\r\n"
            "<CENTER><TABLE BORDER=1 WIDTH=90%>\r\n"
            "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>\r\n"
            "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>\r\n"
            "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>\r\n"
            "</TABLE></CENTER>\r\n");

  // Again, after the directory was removed behind the assistant's back.
  QDir(home.Path("temp")).removeRecursively();
  // Write makes the directory again by itself, without another Prepare.
  ASSERT_TRUE(preview.Write({"<TABLE>", "</TABLE>"}, prompter));
  EXPECT_EQ(home.ReadFile("temp/made/here/TABLE.HTM"), "<TABLE>\r\n</TABLE>\r\n");
  EXPECT_EQ(Entries(preview.Directory()), QStringList{"TABLE.HTM"});
}

TEST(TablePreviewFile, ALinkUnderItsNameIsReplacedNotFollowed) {
  TTestHome home;
  home.WriteFile("precious.txt", "mine");
  home.WriteFile("temp/keep", "");
  // Symbolic links may not be available, so the test stops here if one cannot be made.
  ASSERT_TRUE(QFile::link(home.Path("precious.txt"), home.Path("temp/TABLE.HTM")));
  const TTablePreviewFile preview(home.Path("temp"));
  TScriptedPrompter prompter;
  ASSERT_TRUE(preview.Write({"<TABLE>"}, prompter));
  // The link's target keeps its content, the link is replaced by a regular file, and the other
  // entry stays.
  EXPECT_EQ(home.ReadFile("precious.txt"), "mine");
  EXPECT_FALSE(QFileInfo(preview.FileName()).isSymLink());
  EXPECT_EQ(home.ReadFile("temp/TABLE.HTM"), "<TABLE>\r\n");
  EXPECT_EQ(Entries(preview.Directory()), (QStringList{"TABLE.HTM", "keep"}));
}

// TMPDIR set for the object's lifetime.
class TTemporaryDirectoryVariable {
 public:
  // Had_ tells an unset TMPDIR from an empty one, since qgetenv returns an empty array for both.
  explicit TTemporaryDirectoryVariable(const QString& value)
      : Old_(qgetenv("TMPDIR")), Had_(qEnvironmentVariableIsSet("TMPDIR")) {
    qputenv("TMPDIR", value.toLocal8Bit());
  }
  // Restores the earlier value, or removes the variable if it was not set before.
  ~TTemporaryDirectoryVariable() {
    if (Had_)
      qputenv("TMPDIR", Old_);
    else
      qunsetenv("TMPDIR");
  }

 private:
  QByteArray Old_;
  bool Had_;
};

TEST(TablePreviewFile, FollowsTheSystemsTemporaryDirectory) {
  TTestHome home;
  TScriptedPrompter prompter;
  QDir().mkpath(home.Path("there"));
  {
    const TTemporaryDirectoryVariable tmpdir(home.Path("there"));
    // A default-constructed preview uses QDir::tempPath, which follows TMPDIR here.
    EXPECT_EQ(TTablePreviewFile().Directory(), QDir::tempPath());
  }
  // A temporary directory that is named but missing is made.
  const TTemporaryDirectoryVariable tmpdir(home.Path("missing/tmp/"));
  const TTablePreviewFile preview;
  // The trailing slash of the variable is not kept in the directory.
  EXPECT_EQ(preview.Directory(), home.Path("missing/tmp"));
  EXPECT_TRUE(preview.Prepare(prompter));
  EXPECT_TRUE(preview.Write({"<TABLE>"}, prompter));
  EXPECT_EQ(home.ReadFile("missing/tmp/TABLE.HTM"), "<TABLE>\r\n");
}

struct TFailureCase {
  const char* Name;
  // Makes the failure under the home directory; the directory to use, or
  // empty when the case cannot be made here.
  std::function<QString(const TTestHome&, std::unique_ptr<test::TSmallFileSystem>&)> Make;
  // The errno value whose strerror text must end the message.
  int Error;
  bool Prepared;  // the directory is there when the assistant opens
};
void PrintTo(const TFailureCase& c, std::ostream* os) { *os << c.Name; }

class PreviewFailures : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(PreviewFailures, AreToldWithTheDirectoryUsed) {
  const TFailureCase& c = GetParam();
  TTestHome home;
  std::unique_ptr<test::TSmallFileSystem> small;
  const QString directory = c.Make(home, small);
  // Make returns an empty path when the read-only mount cannot be made, and the case is then
  // skipped.
  if (directory.isEmpty()) GTEST_SKIP() << "mounting is not allowed here";
  const TTablePreviewFile preview(directory);

  TScriptedPrompter prompter;
  // When the directory cannot be made, Prepare warns with its path and returns false.
  if (!c.Prepared)
    prompter.ExpectMessage("Failed to find " + directory + ". Preview will not function.", TMsgDlgType::mtWarning, mbOK,
                           TModalResult::mrOk);
  EXPECT_EQ(preview.Prepare(prompter), c.Prepared);

  // The error quotes the full file name and adds the system's text for the error number.
  const QString message = "Cannot create file \"" + directory + "/TABLE.HTM\". " + std::strerror(c.Error);
  prompter.ExpectMessage(message, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(preview.Write({"<TABLE>"}, prompter));
  EXPECT_EQ(tabletexts::CannotCreate(preview.FileName(), std::strerror(c.Error)), message);
  // Where the directory existed, a failed write must leave no other file there.
  if (c.Prepared) {
    QStringList left = Entries(directory);
    left.removeAll("TABLE.HTM");
    EXPECT_EQ(left, QStringList{}) << "nothing is left beside the name";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewFailures,
                         ::testing::Values(TFailureCase{"directory_below_a_regular_file",
                                                        [](const TTestHome& home, auto&) {
                                                          home.WriteFile("blocker", "a file, not a directory");
                                                          // A regular file in the path means the directory
                                                          // cannot be made, giving ENOTDIR.
                                                          return home.Path("blocker/temp");
                                                        },
                                                        ENOTDIR, false},
                                           TFailureCase{"name_taken_by_a_directory",
                                                        [](const TTestHome& home, auto&) {
                                                          // TABLE.HTM is taken by a non-empty directory, so
                                                          // the directory exists but opening the file fails
                                                          // with EISDIR.
                                                          home.WriteFile("temp/TABLE.HTM/inside", "");
                                                          return home.Path("temp");
                                                        },
                                                        EISDIR, true},
                                           TFailureCase{
                                               "read_only_file_system",
                                               [](const TTestHome&, std::unique_ptr<test::TSmallFileSystem>& small) {
                                                 small = std::make_unique<test::TSmallFileSystem>();
                                                 // If either step fails, the case returns the empty
                                                 // path that skips it.
                                                 if (!small->Mounted() || !small->MakeReadOnly()) return QString();
                                                 return QString::fromStdString(small->Path());
                                               },
                                               EROFS, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor
