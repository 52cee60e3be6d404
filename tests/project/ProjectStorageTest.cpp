#include "project/PasswordScrambler.h"

#include "ProjectFixture.h"

#include <functional>
#include <ostream>

namespace vesnor {
namespace {

using test::ProjectFixture;

// The record fields a load fills, for comparing whole records.
struct TRecord {
  // Holds only the fields a load fills, so two records compare with == and print on one line. The
  // expected values show that RootDir follows from Root and has no key of its own.
  QString Name, Root, RootDir, HTML, Images, Email, LoginName, Password, FTPAddress, FTPDirectory, WWW, ColorStyle,
      ImageStyle;
  QStringList Palette;
  // The defaulted comparison checks every member in declaration order, Palette included.
  bool operator==(const TRecord&) const = default;
};

TRecord RecordOf(const TBasicProject& p) {
  return {p.Name,     p.Root,       p.RootDir,      p.HTML, p.Images,     p.Email,      p.LoginName,
          p.Password, p.FTPAddress, p.FTPDirectory, p.WWW,  p.ColorStyle, p.ImageStyle, p.Palette};
}

// Prints the thirteen strings joined by " | " and then the palette, so a failed EXPECT_EQ shows
// which field differs.
void PrintTo(const TRecord& r, std::ostream* os) {
  *os << "{"
      << QStringList{r.Name,     r.Root,       r.RootDir,      r.HTML, r.Images,     r.Email,     r.LoginName,
                     r.Password, r.FTPAddress, r.FTPDirectory, r.WWW,  r.ColorStyle, r.ImageStyle}
             .join(" | ")
             .toStdString()
      << " palette " << r.Palette.join(",").toStdString() << "}";
}

// A section that has no keys at all loads like this.
TRecord AbsentRecord() {
  // When their keys are absent, Name and Email come back as "None" and every other field is empty.
  TRecord r;
  r.Name = "None";
  r.Email = "None";
  return r;
}

struct TLoadCase {
  const char* Name;
  QByteArray Section;                    // lines of [Project1]
  std::function<void(TRecord&)> Expect;  // changes from AbsentRecord()
};
void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.Name; }

class LoadRecord : public ProjectFixture, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadRecord, GivesTheFieldsOfTheSection) {
  const TLoadCase& c = GetParam();
  // Each case supplies only key lines: they are appended after a [WebManager] header that makes
  // project 1 current. All lines end in CR LF.
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\n" + c.Section);
  TRecord expected = AbsentRecord();
  // A null Expect means the section must load exactly like an absent one.
  if (c.Expect) c.Expect(expected);
  const auto project = Open();
  EXPECT_FALSE(project->NoProject);
  EXPECT_EQ(project->Number, 1);
  EXPECT_EQ(RecordOf(*project), expected);
}

// Rows after full_record pin the edge rules. A "None" value clears most fields, style texts under
// five characters load empty, NoPasswordSet and an empty Password give an empty password, and a
// three-character palette gives no entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRecord,
    ::testing::Values(
        TLoadCase{"empty_section_gives_none_name_and_email", "", {}},
        TLoadCase{"none_values_become_empty",
                  "Name=None\r\nRoot=None\r\nHTML=None\r\nImages=None\r\nEmail=None\r\nLoginName=None\r\n"
                  "FTPAddress=None\r\nFTPDirectory=None\r\nWWW=None\r\nColorStyle=None\r\nImageStyle=None\r\n"
                  "Palette=None\r\n",
                  {}},
        TLoadCase{"full_record",
                  "Name=My Site\r\nRoot=/home/u/Site\r\nHTML=Project_Root:\\Pages\r\n"
                  "Images=Project_Root:\\Pages\\img\r\nEmail=me@example.org\r\nLoginName=me\r\nPassword=Kx7#q\r\n"
                  "FTPAddress=ftp.example.org\r\nFTPDirectory=/www\r\nWWW=http://example.org/~me\r\n"
                  "ColorStyle=BGCOLOR=\"#FFFFFF\" \r\nImageStyle=img\\bg.gif\r\nPalette=FFFFFF,0000FF,\r\n",
                  [](TRecord& r) {
                    r.Name = "My Site";
                    r.Root = "/home/u/Site";
                    r.RootDir = "/home/u/Site/";
                    r.HTML = "Pages";
                    r.Images = "Pages\\img";
                    r.Email = "me@example.org";
                    r.LoginName = "me";
                    // The expected password is the unscrambled stored text, widened byte by byte
                    // with Latin-1, so this case does not depend on the scrambling itself.
                    r.Password = QString::fromLatin1(UnscramblePassword("Kx7#q"));
                    r.FTPAddress = "ftp.example.org";
                    r.FTPDirectory = "/www";
                    r.WWW = "http://example.org/~me";
                    r.ColorStyle = "BGCOLOR=\"#FFFFFF\"";  // the profile layer trims the value
                    r.ImageStyle = "img\\bg.gif";
                    // The trailing comma of the stored palette yields no empty entry.
                    r.Palette = {"FFFFFF", "0000FF"};
                  }},
        TLoadCase{"prefix_alone_is_the_root_itself", "HTML=Project_Root:\\\r\nImages=Project_Root:\\\r\n", {}},
        TLoadCase{"directory_without_prefix_is_kept", "HTML=pages\r\n", [](TRecord& r) { r.HTML = "pages"; }},
        TLoadCase{"root_with_trailing_slash", "Root=/srv/web/\r\n",
                  [](TRecord& r) {
                    // A Root that already ends in a slash gives the same RootDir, with no doubled
                    // slash.
                    r.Root = "/srv/web/";
                    r.RootDir = "/srv/web/";
                  }},
        TLoadCase{"short_strings_are_cut_at_80",
                  "LoginName=" + QByteArray(100, 'l') + "\r\nWWW=" + QByteArray(81, 'w') +
                      "\r\nEmail=" + QByteArray(100, 'e') + "\r\n",
                  [](TRecord& r) {
                    // LoginName and WWW are cut to 80 characters, and the 81-character WWW shows
                    // that the limit is exactly 80. Email is not cut: all 100 characters are kept.
                    r.LoginName = QString(80, 'l');
                    r.WWW = QString(80, 'w');
                    r.Email = QString(100, 'e');
                  }},
        TLoadCase{"style_texts_below_five_characters_are_empty", "ColorStyle=abcd\r\nImageStyle=a.gi\r\n", {}},
        TLoadCase{"five_character_style_text_stays", "ImageStyle=a.gif\r\n",
                  [](TRecord& r) { r.ImageStyle = "a.gif"; }},
        TLoadCase{"no_password_marker", "Password=NoPasswordSet\r\n", {}},
        TLoadCase{"empty_password", "Password=\r\n", {}},
        TLoadCase{"short_palette_text_gives_no_entries", "Palette=abc\r\n", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFixture, WithoutCurrentProjectSaysSoOnce) {
  // ProjectCount and RetainOpenFiles are read even though there is no CurrentProject key to name a
  // project.
  WriteSettings("[WebManager]\r\nProjectCount=4\r\nRetainOpenFiles=0\r\n[Project4]\r\nName=Four\r\n");
  // The scripted prompter expects this one information message and answers it with OK; Done() at
  // the end confirms that it was shown.
  Prompter.ExpectMessage("No default project available.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  const auto project = Open();
  EXPECT_TRUE(project->NoProject);
  EXPECT_EQ(project->Number, 0);
  // Both are kept for the rest of the run, so saving a first project later
  // does not forget projects 2 to 4, and the option is written back unchanged.
  EXPECT_EQ(project->ProjectCount, 4);
  EXPECT_FALSE(project->RetainOpenFiles);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(ProjectFixture, MissingSettingsFileMeansNoProject) {
  // Without a settings file the defaults are no project, a count of zero, RetainOpenFiles on and
  // no open files.
  Prompter.ExpectMessage("No default project available.");
  const auto project = Open();
  EXPECT_TRUE(project->NoProject);
  EXPECT_EQ(project->ProjectCount, 0);
  EXPECT_TRUE(project->RetainOpenFiles);
  EXPECT_TRUE(project->OpenFiles.isEmpty());
}

TEST_F(ProjectFixture, StartReadsTheOpenFilesOfTheCurrentProject) {
  // Only the open-file section of the current project, 2, may be read; /a/one.htm must not appear.
  // Each key is a file name with an empty value, kept in file order and with its own case.
  WriteSettings(
      "[WebManager]\r\nCurrentProject=2\r\nProjectCount=2\r\n"
      "[OpenProject1Files]\r\n/a/one.htm=\r\n"
      "[OpenProject2Files]\r\n/b/Two.htm=\r\n/b/three.htm=\r\n"
      "[Project2]\r\nName=Second\r\nRoot=/b\r\n");
  const auto project = Open();
  EXPECT_EQ(project->Name, "Second");
  EXPECT_EQ(project->OpenFiles, QStringList({"/b/Two.htm", "/b/three.htm"}));
  EXPECT_TRUE(project->RetainOpenFiles);
  EXPECT_EQ(project->ProjectCount, 2);
  // The project the user works with.
  EXPECT_EQ(project->PrevNumber, 2);
  EXPECT_EQ(project->PrevName, "Second");
}

// A fully filled record as the project manager dialog leaves it.
void FillRecord(TBasicProject& p) {
  p.Name = "Home Page";
  p.Root = "/home/u/My Site";
  p.HTML = "Pages";
  p.Images = "Pages\\Img";
  p.Email = "me@example.org";
  p.LoginName = "me";
  p.Password = "s3cret!";
  p.FTPAddress = "ftp.example.org";
  p.FTPDirectory = "/public_html";
  p.WWW = "http://example.org/~me/";
  p.ColorStyle = "BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\"";
  p.ImageStyle = "Pages\\Img\\bg.gif";
  p.Palette = {"FFFFFF", "00FF00", "123456"};
}

TEST_F(ProjectFixture, SavedProjectLoadsBackWhole) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=First\r\n");
  auto project = Open();
  // ClearProject(2) makes the open object a new project number 2 in memory. Saving it then raises
  // ProjectCount from 1 to 2.
  project->ClearProject(2);
  FillRecord(*project);
  project->SaveProject();
  EXPECT_EQ(project->ProjectCount, 2);
  // Saving also derives RootDir from the new Root.
  EXPECT_EQ(project->RootDir, "/home/u/My Site/");
  EXPECT_EQ(project->Password, "s3cret!");  // plain in memory after saving
  const TRecord saved = RecordOf(*project);

  const TProfileFile file = Settings();
  EXPECT_EQ(file.ReadInteger("WebManager", "ProjectCount", 0), 2);
  EXPECT_EQ(file.ReadString("Project2", "HTML", {}), "Project_Root:\\Pages");
  EXPECT_EQ(file.ReadString("Project2", "Images", {}), "Project_Root:\\Pages\\Img");
  EXPECT_EQ(file.ReadString("Project2", "Root", {}), "/home/u/My Site");
  EXPECT_EQ(file.ReadString("Project2", "Palette", {}), "FFFFFF,00FF00,123456");
  // The scrambled bytes stand in the file as they are.
  EXPECT_EQ(file.Load().ReadBytes("Project2", "Password", {}), ScramblePassword("s3cret!"));
  // Saving writes all sixteen keys in this order, including Passive, Protocol and Port, which
  // TRecord does not compare.
  EXPECT_EQ(file.ReadSection("Project2"),
            QStringList({"Name", "Root", "HTML", "Images", "Email", "LoginName", "Password", "FTPAddress",
                         "FTPDirectory", "WWW", "Passive", "Protocol", "Port", "ColorStyle", "ImageStyle", "Palette"}));

  // Loading project 1 first replaces the fields, so the second load of project 2 can only match if
  // it comes from the file.
  project->LoadProject(1, false);
  EXPECT_EQ(project->Name, "First");
  project->LoadProject(2, false);
  EXPECT_EQ(RecordOf(*project), saved);
}

// Project numbers are not limited to three digits: a cut section name would
// name another project.
TEST_F(ProjectFixture, ProjectNumbersOfAnyLengthKeepTheirSections) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=One\r\n");
  auto project = Open();
  // With number 1000, a section name cut to Project100 would hit another project's section, and
  // the checks below look for exactly that.
  project->ClearProject(1000);
  project->Name = "Thousand";
  project->SaveProject();
  project->OpenFiles = {"/k/a.htm"};
  project->SwitchOpenFiles();  // committed from project 1 to 1000
  // The project file name uses the full number as well.
  EXPECT_EQ(project->ProjectFileName(), Home.Path("P1000.INI"));
  EXPECT_EQ(Settings().ReadString("Project1000", "Name", {}), "Thousand");
  EXPECT_EQ(Settings().ReadInteger("WebManager", "ProjectCount", 0), 1000);
  EXPECT_EQ(Settings().ReadString("Project100", "Name", "absent"), "absent");
  // LoadProject(1, true) makes project 1 current again. The next SwitchOpenFiles leaves
  // [OpenProject1000Files] empty and puts the list under [OpenProject1Files].
  project->LoadProject(1, true);
  project->SwitchOpenFiles();
  EXPECT_EQ(Settings().ReadSection("OpenProject1000Files"), QStringList());
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({"/k/a.htm"}));
}

TEST_F(ProjectFixture, EmptyDirectoriesSaveAsThePrefixAndLoadBackEmpty) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\nRoot=/a\r\nHTML=Project_Root:\\x\r\n");
  auto project = Open();
  // An emptied HTML is written as the bare prefix; the Images and Password keys are written even
  // though both are empty.
  project->HTML.clear();
  project->SaveProject();
  EXPECT_EQ(Settings().ReadString("Project1", "HTML", {}), "Project_Root:\\");
  EXPECT_EQ(Settings().ReadString("Project1", "Images", {}), "Project_Root:\\");
  EXPECT_EQ(Settings().ReadString("Project1", "Password", "absent"), "");
  project->LoadProject(1, false);
  // Loading the bare prefix gives an empty directory, which HTMLDirectory turns into the root
  // directory itself.
  EXPECT_EQ(project->HTML, "");
  EXPECT_EQ(project->HTMLDirectory(), "/a/");
}

struct TPasswordCase {
  const char* Name;
  QByteArray Plain;
};
void PrintTo(const TPasswordCase& c, std::ostream* os) { *os << c.Name; }

class PasswordRoundTrip : public ProjectFixture, public ::testing::WithParamInterface<TPasswordCase> {};

TEST_P(PasswordRoundTrip, SurvivesSaveAndLoadByteForByte) {
  // Latin-1 maps each password byte to one character, so every byte from 0 to 255 can appear. The
  // final hex comparison shows exactly which byte changed.
  const QString plain = QString::fromLatin1(GetParam().Plain);
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\nRoot=/a\r\n");
  auto project = Open();
  project->Password = plain;
  project->SaveProject();
  EXPECT_EQ(project->Password, plain);
  // The file stays a well-formed profile file: the section keeps its keys.
  EXPECT_EQ(Settings().ReadString("Project1", "Palette", "absent"), "");
  const auto again = Open();
  // A second Open reads the file again, so this password can only come from what SaveProject
  // wrote.
  EXPECT_EQ(again->Password.toLatin1().toHex(), plain.toLatin1().toHex());
}

// Holds every byte value from first to last inclusive; Bytes(0, 79) is 80 bytes, beginning with
// zero.
QByteArray Bytes(int first, int last) {
  QByteArray bytes;
  for (int b = first; b <= last; ++b) bytes.append(char(b));
  return bytes;
}

// UnscramblePassword builds passwords whose scrambled form is a chosen text: a line feed, the
// no-password marker, or one ending in a blank. SavingAgainDropsAnOldHexForm shows that the
// line-feed case is saved with an extra PasswordHex key.
INSTANTIATE_TEST_SUITE_P(Cases, PasswordRoundTrip,
                         ::testing::Values(TPasswordCase{"plain_ascii", "s3cret!"}, TPasswordCase{"empty", ""},
                                           TPasswordCase{"blanks_at_both_ends", "  pass  "},
                                           TPasswordCase{"line_breaks_and_zero", QByteArray("a\r\nb\0c\n", 7)},
                                           TPasswordCase{"scrambles_to_a_line_feed", UnscramblePassword("x\ny")},
                                           TPasswordCase{"scrambles_to_the_no_password_marker",
                                                         UnscramblePassword("NoPasswordSet")},
                                           TPasswordCase{"scrambles_to_a_trailing_blank", UnscramblePassword("abc ")},
                                           TPasswordCase{"high_bytes", "p\xE4\xDF\xFF\x80"},
                                           TPasswordCase{"eighty_bytes_0_to_79", Bytes(0, 79)},
                                           TPasswordCase{"eighty_bytes_176_to_255", Bytes(176, 255)}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFixture, PasswordOfTheOriginalSchemeStillReads) {
  // Raw scrambled bytes as the original program wrote them, not UTF-8.
  const QByteArray scrambled = ScramblePassword("p\xE4ss word");
  // The scrambled bytes go into the file unchanged, and the load must give back the plain text as
  // Latin-1.
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\nPassword=" + scrambled + "\r\n");
  const auto project = Open();
  EXPECT_EQ(project->Password, QString::fromLatin1("p\xE4ss word"));
}

TEST_F(ProjectFixture, SavingAgainDropsAnOldHexForm) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\n");
  auto project = Open();
  // This password scrambles to text containing a line feed, and saving it adds a PasswordHex key.
  project->Password = QString::fromLatin1(UnscramblePassword("x\ny"));
  project->SaveProject();
  EXPECT_TRUE(Settings().KeyExists("Project1", "PasswordHex"));
  const QString plain = QString::fromLatin1(UnscramblePassword("Kx7#q"));
  // The second password scrambles to a plain line, so it is saved under Password alone, and the
  // PasswordHex key from the first save is removed.
  project->Password = plain;
  project->SaveProject();
  EXPECT_FALSE(Settings().KeyExists("Project1", "PasswordHex"));
  EXPECT_EQ(Settings().ReadString("Project1", "Password", {}), "Kx7#q");
  EXPECT_EQ(Open()->Password, plain);
}

TEST_F(ProjectFixture, RememberingLoadKeepsThePreviousProjectAndMakesTheNewOneCurrent) {
  WriteSettings(
      "[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n[Project1]\r\nName=One\r\n[Project2]\r\nName=Two\r\n");
  auto project = Open();
  // A remembering load keeps the old number and name as the previous project and writes the new
  // current number to the file.
  project->LoadProject(2, true);
  EXPECT_EQ(project->PrevNumber, 1);
  EXPECT_EQ(project->PrevName, "One");
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 2);
  // LoadPrevious returns to project 1 in memory only.
  project->LoadPrevious();
  EXPECT_EQ(project->Number, 1);
  EXPECT_EQ(project->Name, "One");
  // A plain load writes nothing.
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 2);
}

TEST_F(ProjectFixture, ClearProjectEmptiesTheRecordButKeepsWebAddressPaletteAndRootDir) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\n");
  auto project = Open();
  FillRecord(*project);
  project->RootDir = "/home/u/My Site/";
  // Everything is emptied except RootDir, WWW and Palette, including Name, which becomes empty
  // rather than "None"; Number takes the argument.
  project->ClearProject(5);
  TRecord expected;
  expected.RootDir = "/home/u/My Site/";
  expected.WWW = "http://example.org/~me/";
  expected.Palette = QStringList({"FFFFFF", "00FF00", "123456"});
  EXPECT_EQ(project->Number, 5);
  EXPECT_EQ(RecordOf(*project), expected);
}

TEST_F(ProjectFixture, ProjectWithoutRootHasNoRootDirectory) {
  WriteSettings(
      "[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n[Project1]\r\nName=One\r\nRoot=/one\r\n"
      "[Project2]\r\nName=Two\r\n");
  auto project = Open();
  EXPECT_EQ(project->RootDir, "/one/");
  project->LoadProject(2, false);
  // Project 2 has no Root, so RootDir becomes empty instead of keeping /one/ from project 1, and
  // no path counts as inside it.
  EXPECT_EQ(project->RootDir, "");
  EXPECT_EQ(project->InRoot("/one/page.htm"), 0);
}

struct TPaletteCase {
  const char* Name;
  QString Text;
  QStringList Entries;
};
void PrintTo(const TPaletteCase& c, std::ostream* os) { *os << c.Name; }

class PaletteText : public ProjectFixture, public ::testing::WithParamInterface<TPaletteCase> {};

TEST_P(PaletteText, SplitsIntoEntries) {
  const TPaletteCase& c = GetParam();
  // Parsing palette text needs no file, so a bare TRootDir built with the fixture's prompter is
  // enough.
  TRootDir project(Prompter);
  project.SetPalette(c.Text);
  EXPECT_EQ(project.Palette, c.Entries);
  // GetPalette joins the entries with commas, so a final or doubled comma in the input is gone on
  // output.
  EXPECT_EQ(project.GetPalette(), c.Entries.join(','));
}

INSTANTIATE_TEST_SUITE_P(Cases, PaletteText,
                         ::testing::Values(TPaletteCase{"one_colour", "FFFFFF", {"FFFFFF"}},
                                           TPaletteCase{
                                               "two_and_a_final_comma", "FFFFFF,00FF00,", {"FFFFFF", "00FF00"}},
                                           TPaletteCase{"three_characters", "abc", {}},
                                           TPaletteCase{"none", "None", {}}, TPaletteCase{"empty", "", {}},
                                           TPaletteCase{"doubled_comma", "FFFFFF,,00FF00", {"FFFFFF", "00FF00"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFixture, SavePaletteWritesOnlyForAProject) {
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\n[Project1]\r\nName=A\r\nPalette=FFFFFF\r\n");
  auto project = Open();
  project->Palette.append("0000FF");
  // With a project number set, SavePalette rewrites the Palette key of that project's section.
  project->SavePalette();
  EXPECT_EQ(Settings().ReadString("Project1", "Palette", {}), "FFFFFF,0000FF");
  // Number 0 means no project, so the second SavePalette must leave the file byte for byte
  // unchanged.
  project->Number = 0;
  const QByteArray before = SettingsText();
  project->SavePalette();
  EXPECT_EQ(SettingsText(), before);
}

struct TCellCase {
  const char* Name;
  int Available, Entries;
  bool Fits;
  int Cell;
};
void PrintTo(const TCellCase& c, std::ostream* os) { *os << c.Name; }

class CellWidth : public ::testing::TestWithParam<TCellCase> {};

TEST_P(CellWidth, DividesTheWidth) {
  const TCellCase& c = GetParam();
  test::TScriptedPrompter prompter;
  TRootDir project(prompter);
  for (int i = 0; i < c.Entries; ++i) project.Palette.append("FFFFFF");
  int cell = -1;
  // cell starts at -1 and is checked only when the call reports that the palette fits.
  EXPECT_EQ(project.PaletteCellWidth(c.Available, cell), c.Fits);
  if (c.Fits) {
    EXPECT_EQ(cell, c.Cell);
  }
}

// 100 split among 3 gives 33, and 100 among 20 is raised to the least cell of 10. A width of 10
// for 3 entries, or an empty palette, does not fit.
INSTANTIATE_TEST_SUITE_P(Cases, CellWidth,
                         ::testing::Values(TCellCase{"three_in_100", 100, 3, true, 33},
                                           TCellCase{"twenty_in_100_get_the_least", 100, 20, true, 10},
                                           TCellCase{"just_above_nine_each", 29, 3, true, 9},
                                           TCellCase{"exactly_nine_each_gets_ten", 28, 3, true, 10},
                                           TCellCase{"narrowest_width", 11, 1, true, 10},
                                           TCellCase{"too_narrow", 10, 3, false, 0},
                                           TCellCase{"empty_palette", 100, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectFixture, DirectoriesAndProjectFileName) {
  WriteSettings(
      "[WebManager]\r\nCurrentProject=3\r\n[Project3]\r\nName=A\r\nRoot=/srv/Site\r\n"
      "HTML=Project_Root:\\Pages\\New\r\nImages=Project_Root:\\\r\n");
  const auto project = Open();
  // Current project 3 gives P3.INI in the fixture's home. An Images value of the bare prefix
  // resolves to the root with its slash, and FullPath turns backslashes into slashes.
  EXPECT_EQ(project->ProjectFileName(), Home.Path("P3.INI"));
  EXPECT_EQ(project->HTMLDirectory(), "/srv/Site/Pages/New");
  EXPECT_EQ(project->ImagesDirectory(), "/srv/Site/");
  EXPECT_EQ(project->FullPath("Pages\\a.htm"), "/srv/Site/Pages/a.htm");
}

}  // namespace
}  // namespace vesnor
