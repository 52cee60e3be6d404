/*
 * Tests the page assembly run of TMakeFormLogic. Each test starts from the fixture's project with
 * the body pieces, head and tail on disk and the dialog logic holding PiecesDefinition, p01 to p03
 * into page.htm. A test may change the fields or the site's files and script the prompter's
 * expected messages and answers before calling RunButtonClick. It then checks the bytes of the
 * page, its backup and temporary file, and the AllHTML and NewHTML lists of P1.INI. Expected bytes
 * come from Joined over the piece files themselves, so the comparisons hold byte for byte,
 * including p02's zero byte and CR LF.
 */
#include "AssemblyFixture.h"

#include "assembly/FileAssembler.h"
#include "preview/BrowserPreview.h"
#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace vesnor {
namespace {

using test::AssemblyFixture;
namespace texts = assemblytexts;

class Assemble : public AssemblyFixture {
 protected:
  // The order matters: the fixture's SetUp makes the home, VESNOR.INI and Project that Dialog
  // needs, and Fields is set after the dialog exists, replacing whatever it showed on
  // construction.
  void SetUp() override {
    AssemblyFixture::SetUp();
    WritePieces();
    Logic = Dialog();
    Logic->Fields = PiecesDefinition();
  }
  // Read from P1.INI anew on each call, so these see what the last run registered.
  QStringList AllPages() const { return ProjectFile().ReadNames("AllHTML"); }
  QStringList NewPages() const { return ProjectFile().ReadNames("NewHTML"); }
  // After a run that stopped: the page that was there, no backup made, nothing left over, nothing registered.
  void ExpectOldPageWhole() const {
    EXPECT_EQ(ReadSite("page.htm"), "old page");
    EXPECT_FALSE(SiteHas("page.BAK"));
    EXPECT_FALSE(SiteHas("page.$$$"));
    EXPECT_TRUE(AllPages().isEmpty());
  }

  std::unique_ptr<TMakeFormLogic> Logic;
};

// p04 lies beyond To and is left out; a page that did not exist is registered in both AllHTML and
// NewHTML, and the scripted prompter holds no message afterwards.
TEST_F(Assemble, JoinsHeaderRangeAndTailByteForByteAndRegistersThePage) {
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "body/p01.cmp", "body/p02.cmp", "body/p03.cmp", "tail.htm"}));
  EXPECT_EQ(AllPages(), QStringList({"page.htm"}));
  EXPECT_EQ(NewPages(), QStringList({"page.htm"}));
  // A new page: no backup, no temporary left.
  EXPECT_FALSE(SiteHas("page.BAK"));
  EXPECT_FALSE(SiteHas("page.$$$"));
  EXPECT_TRUE(Prompter.Messages().isEmpty());
}

// Cleared header and tail fields add no bytes, and the run still succeeds.
TEST_F(Assemble, EmptyHeaderAndTailGiveTheBodyFilesAlone) {
  Logic->Fields.Header.clear();
  Logic->Fields.Tail.clear();
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"body/p01.cmp", "body/p02.cmp", "body/p03.cmp"}));
}

// The fields themselves mix cases too, P01 to p03 with extension CMP, and p02.txt is excluded only
// by its extension.
TEST_F(Assemble, BodyFileNamesAreComparedInLowerCase) {
  // Listed names of any case sort together; the files are read by the names listed.
  QFile::rename(Site("body/p01.cmp"), Site("body/P01.CMP"));
  QFile::rename(Site("body/p03.cmp"), Site("body/P03.Cmp"));
  WriteSite("body/p02.txt", "not a body file");
  Logic->Fields.From = "P01";
  Logic->Fields.To = "p03";
  Logic->Fields.Extension = "CMP";
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "body/P01.CMP", "body/p02.cmp", "body/P03.Cmp", "tail.htm"}));
}

TEST_F(Assemble, BodyFilesWhoseNamesAreNotUtf8AreReadByTheirOwnBytes) {
  // The name is built as raw bytes, 0xE9 being a lone byte that is not valid UTF-8, and the file
  // is made with POSIX open because QFile takes names as QString.
  const QByteArray name = Home.Path("Site/body/").toUtf8() + "p02\xE9.cmp";
  {
    QFile file;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // AutoCloseHandle makes the QFile close the descriptor when the block ends, so the bytes are
    // on disk before the run reads them.
    ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    file.write("latin");
  }
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  // The odd name sorts after p02.cmp and before p03.cmp, since its byte after "p02" is greater
  // than the dot, so "latin" lands between them.
  EXPECT_EQ(ReadSite("page.htm"),
            Joined({"head.htm", "body/p01.cmp", "body/p02.cmp"}) + "latin" + Joined({"body/p03.cmp", "tail.htm"}));
}

// With From equal to To the range is one name, found here in another letter case.
TEST_F(Assemble, SingleBodyFileIsFoundInAnyLetterCase) {
  QFile::rename(Site("body/p02.cmp"), Site("body/P02.CMP"));
  Logic->Fields.From = Logic->Fields.To = "p02";
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "body/P02.CMP", "tail.htm"}));
}

// Name labels the generated test, Answer is what the prompter gives the swap question, and Made is
// the expected return of the run and whether a page results.
struct TSwapCase {
  const char* Name;
  TModalResult Answer;
  bool Made;
};
// Lets gtest print a case by its Name instead of its bytes.
void PrintTo(const TSwapCase& c, std::ostream* os) { *os << c.Name; }

class SwapQuestion : public Assemble, public ::testing::WithParamInterface<TSwapCase> {};

// From after To draws an error-type Yes/No question: yes swaps the two fields and assembles in
// ascending order, no returns false with no page, no registration and From unchanged.
TEST_P(SwapQuestion, OffersToSwapFromAndTo) {
  Logic->Fields.From = "p03";
  Logic->Fields.To = "p01";
  Prompter.ExpectMessage(texts::SwapQuestion, TMsgDlgType::mtError, mbYesNo, GetParam().Answer);
  EXPECT_EQ(Logic->RunButtonClick(TAssemblySender::asRun), GetParam().Made);
  if (GetParam().Made) {
    EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "body/p01.cmp", "body/p02.cmp", "body/p03.cmp", "tail.htm"}));
    EXPECT_EQ(Logic->Fields.From, "p01");
    EXPECT_EQ(Logic->Fields.To, "p03");
  } else {
    EXPECT_FALSE(SiteHas("page.htm"));
    EXPECT_TRUE(AllPages().isEmpty());
    EXPECT_EQ(Logic->Fields.From, "p03");
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SwapQuestion,
                         ::testing::Values(TSwapCase{"yes_swaps_and_assembles", TModalResult::mrYes, true},
                                           TSwapCase{"no_stops_before_any_file", TModalResult::mrNo, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The range z to zz lies after every body file: the user is asked first, then told no body file
// was found, and the page is still registered.
TEST_F(Assemble, EmptyRangeAnsweredYesGivesHeaderAndTailAndSaysSo) {
  Logic->Fields.From = "z";
  Logic->Fields.To = "zz";
  Prompter.ExpectMessage(texts::ProceedAnyway, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes)
      .ExpectMessage(texts::NoBodyFiles, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "tail.htm"}));
  EXPECT_EQ(AllPages(), QStringList({"page.htm"}));
}

// Answering no returns false before anything is written, so the existing page stays whole.
TEST_F(Assemble, EmptyRangeAnsweredNoWritesNothing) {
  WriteSite("page.htm", "old page");
  Logic->Fields.From = "z";
  Logic->Fields.To = "zz";
  Prompter.ExpectMessage(texts::ProceedAnyway, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrNo);
  EXPECT_FALSE(Logic->RunButtonClick(TAssemblySender::asRun));
  ExpectOldPageWhole();
}

// Unlike z to zz, this range has body files on both sides, and here only the information message
// is scripted.
TEST_F(Assemble, RangeBetweenBodyFilesAsksNothingButSaysNoneWereThere) {
  // p02.cmp follows p015 but also p019: body files lie beyond, none in range.
  Logic->Fields.From = "p015";
  Logic->Fields.To = "p019";
  Prompter.ExpectMessage(texts::NoBodyFiles, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "tail.htm"}));
}

// The existing page's bytes replace the older backup, and the new page is written in its place.
TEST_F(Assemble, ExistingTargetBecomesTheBackupWithItsOldBytes) {
  WriteSite("page.htm", "old page");
  WriteSite("page.BAK", "older page");
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("page.BAK"), "old page");
  EXPECT_EQ(ReadSite("page.htm"), Joined({"head.htm", "body/p01.cmp", "body/p02.cmp", "body/p03.cmp", "tail.htm"}));
}

// Mode 0444 draws two warnings, the first naming the page by its short name and the second by its
// full path, and the run returns false.
TEST_F(Assemble, ReadOnlyTargetIsLeftAloneWithBothWarnings) {
  WriteSite("page.htm", "old page");
  ASSERT_EQ(::chmod(Site("page.htm").toLocal8Bit().constData(), 0444), 0);
  Prompter.ExpectMessage("page.htm is read only.", TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk)
      .ExpectMessage(Site("page.htm") + " is read-only. No backup can be made", TMsgDlgType::mtWarning, mbOK,
                     TModalResult::mrOk);
  EXPECT_FALSE(Logic->RunButtonClick(TAssemblySender::asRun));
  ExpectOldPageWhole();
}

TEST_F(Assemble, BodyFileThatCannotBeReadLeavesTheOldPageWhole) {
  WriteSite("page.htm", "old page");
  // Root reads every file; a directory named like a body file it cannot read as one.
  QFile::remove(Site("body/p02.cmp"));
  QDir().mkpath(Site("body/p02.cmp"));
  // The message carries the system's error text and says that the target was not written.
  Prompter.ExpectMessage(
      Site("body/p02.cmp") + " could not be read: Is a directory. Nothing was written to " + Site("page.htm") + ".",
      TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(Logic->RunButtonClick(TAssemblySender::asRun));
  ExpectOldPageWhole();
}

// The PROJECT_ROOT prefix is accepted in upper case, and backslashes and slashes may be mixed
// after it.
TEST_F(Assemble, TargetMayNameSubdirectoriesInEitherSeparator) {
  QDir().mkpath(Site("news/2024"));
  Logic->Fields.Target = "PROJECT_ROOT:\\news\\2024/Page.htm";
  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(ReadSite("news/2024/Page.htm"),
            Joined({"head.htm", "body/p01.cmp", "body/p02.cmp", "body/p03.cmp", "tail.htm"}));
  // Registered in the lists' backslash form, letter case as typed.
  EXPECT_EQ(AllPages(), QStringList({"news\\2024\\Page.htm"}));
  EXPECT_EQ(NewPages(), QStringList({"news\\2024\\Page.htm"}));
}

TEST_F(Assemble, TargetThatCannotBeWrittenIsReportedAndNothingRegistered) {
  // "missing" is no directory: the page cannot be made there.
  Logic->Fields.Target = "Project_Root:\\missing\\page.htm";
  // The expected message names both the target and its directory, with the system's reason in
  // parentheses.
  const QString target = Site("missing/page.htm");
  Prompter.ExpectMessage("Cannot save \"" + target + "\": no file can be created in the directory \"" +
                             Site("missing") + "\" (No such file or directory). Nothing was written to " + target + ".",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_TRUE(AllPages().isEmpty());
}

// Busy gets true at the start and false at the end of each run, whether it fails on the missing
// header or succeeds, so the second run appends a second pair.
TEST_F(Assemble, TheHourglassEndsAlsoAfterAFailure) {
  std::vector<bool> busy;
  Logic->Busy = [&](bool b) { busy.push_back(b); };
  Logic->Fields.Header = Site("gone.htm");
  Prompter.ExpectMessage(Site("gone.htm") + " does not exist.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(busy, std::vector<bool>({true, false}));
  Logic->Fields.Header = Site("head.htm");
  EXPECT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  EXPECT_EQ(busy, std::vector<bool>({true, false, true, false}));
}

// Run and Test: the assembled page goes to the browser preview as a file
// address; the first browser kind answers in this process and records it.
TEST_F(Assemble, RunAndTestShowsTheAssembledPageInTheBrowser) {
  // The recording service stands in for the browser under the "Netscape" name; the registration is
  // held in a local so it stays in force until the test ends.
  TRecordingDdeService netscape;
  const auto registration = RegisterDdeService("Netscape", netscape);
  TBrowserSettings browsers;
  browsers.RunNetscape = true;
  // Test is the hook the run calls with the page name for Run and Test; PreviewFile sends it to
  // the browsers enabled in browsers.
  Logic->Test = [&](const QString& name) { PreviewFile(name, Project.get(), browsers, Prompter); };

  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRun));
  // A plain run does not call Test, so the service has heard nothing.
  EXPECT_TRUE(netscape.Log().empty());

  ASSERT_TRUE(Logic->RunButtonClick(TAssemblySender::asRunAndTest));
  // The item is the page's file address followed by the further comma-separated fields of the open
  // request; the test checks the second recorded line.
  const QString item = "file://" + Site("page.htm") + ",,0xFFFFFFFF,0x0,,,";
  ASSERT_GE(netscape.Lines().size(), 2);
  EXPECT_EQ(netscape.Lines()[1], "request WWW_OpenURL " + item);
}

}  // namespace
}  // namespace vesnor
