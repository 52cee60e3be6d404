/*
 * Tests how the assembly dialog keeps its named definitions in the project file P1.INI: which one
 * is shown, switching between them, creating, renaming, saving and choosing files. SetUp writes
 * P1.INI with a page list, the definition list One, Two, a full [One] section and a [Two] section
 * that holds only Extension. Each test builds the dialog over that file and checks Names, Shown
 * (from 1, 0 when there is none) and Fields against what TDefinitionStore reads back. Refusals are
 * checked both by the scripted message and by the file's bytes or sections staying as they were.
 */
#include "AssemblyFixture.h"

#include <QFile>

namespace vesnor {
namespace {

using test::AssemblyFixture;
namespace texts = assemblytexts;

class Definitions : public AssemblyFixture {
 protected:
  void SetUp() override {
    AssemblyFixture::SetUp();
    Home.WriteFile("P1.INI",
                   "[AllHTML]\r\nindex.htm=\r\n"
                   "[Definitions]\r\nOne=\r\nTwo=\r\n"
                   "[One]\r\nHeader=/h.htm\r\nDirectory=/b\r\nFrom=a\r\nExtension=txt\r\nTo=c\r\nTail=/t.htm\r\n"
                   "Target=Project_Root:\\one.htm\r\n"
                   "[Two]\r\nExtension=htm\r\n");
  }
  // Mirrors [One] in the field order Header, Directory, From, Extension, To, Tail, Target.
  static TAssemblyDefinition One() { return {"/h.htm", "/b", "a", "txt", "c", "/t.htm", "Project_Root:\\one.htm"}; }
  // Reads the file anew on each call, so it shows only what was actually written.
  TAssemblyDefinition Stored(const QString& name) const { return TDefinitionStore(Home.Path("P1.INI")).Read(name); }
  QStringList StoredNames() const { return ProjectFile().ReadNames("Definitions"); }
};

TEST_F(Definitions, TheFirstIsShownAndAbsentKeysReadAsTheirDefaults) {
  const auto logic = Dialog();
  EXPECT_EQ(logic->Names(), QStringList({"One", "Two"}));
  EXPECT_EQ(logic->Shown(), 1);
  EXPECT_EQ(logic->Fields, One());
  logic->CheckInvariants();
  // Absent keys read as "None", except Target, which reads as the bare "Project_Root:\\".
  EXPECT_EQ(Stored("Two"), TAssemblyDefinition({"None", "None", "None", "htm", "None", "None", "Project_Root:\\"}));
}

TEST_F(Definitions, PickingAnotherStoresTheShownFieldsFirst) {
  const auto logic = Dialog();
  logic->Fields.From = "b";
  // ComboBox1Change takes the index from 0; choosing the one already shown returns false and
  // stores nothing.
  EXPECT_FALSE(logic->ComboBox1Change(0));  // the one shown: nothing happens
  EXPECT_EQ(Stored("One").From, "a");
  ASSERT_TRUE(logic->ComboBox1Change(1));
  EXPECT_EQ(logic->Shown(), 2);
  EXPECT_EQ(logic->Fields.Extension, "htm");
  EXPECT_EQ(Stored("One").From, "b");
  // All seven keys are written, also those that were absent.
  ASSERT_TRUE(logic->ComboBox1Change(0));
  // Storing Two writes all seven keys, where before it held only Extension.
  EXPECT_EQ(ProjectFile().ReadSection("Two").size(), 7);
  EXPECT_EQ(logic->Fields.From, "b");
  logic->CheckInvariants();
}

// Before a new definition is made, the shown fields are stored under the old name; the new one
// starts empty except for the Target prefix and is stored at once.
TEST_F(Definitions, NewKeepsTheShownFieldsAndStartsEmpty) {
  const auto logic = Dialog();
  logic->Fields.To = "z";
  Prompter.AnswerText("Three", texts::NewDefinitionName);
  ASSERT_TRUE(logic->NewButtonClick());
  EXPECT_EQ(logic->Names(), QStringList({"One", "Two", "Three"}));
  EXPECT_EQ(logic->Shown(), 3);
  EXPECT_EQ(logic->Fields, TAssemblyDefinition({"", "", "", "", "", "", "Project_Root:\\"}));
  EXPECT_EQ(StoredNames(), QStringList({"One", "Two", "Three"}));
  EXPECT_EQ(Stored("One").To, "z");
  EXPECT_EQ(Stored("Three"), logic->Fields);
  // The page list stays.
  EXPECT_EQ(ProjectFile().ReadNames("AllHTML"), QStringList({"index.htm"}));

  // A cancelled name prompt returns false and adds no definition.
  Prompter.AnswerText(std::nullopt, texts::NewDefinitionName);
  EXPECT_FALSE(logic->NewButtonClick());
  EXPECT_EQ(logic->Names().size(), 3);
}

TEST_F(Definitions, NamesOfTheProjectFilesOwnSectionsAndOfOtherDefinitionsAreRefused) {
  const QByteArray before = Home.ReadFile("P1.INI");
  const auto logic = Dialog();
  // The reserved names are the file's own sections in any letter case, OpenProject with any digits
  // before Files included; a clash with a definition is reported under that definition's own
  // spelling.
  const std::pair<QString, QString> refused[] = {
      {"Definitions", texts::ReservedName("Definitions")},
      {"allhtml", texts::ReservedName("allhtml")},
      {"NEWHTML", texts::ReservedName("NEWHTML")},
      {"OpenProject1Files", texts::ReservedName("OpenProject1Files")},
      {"openproject12files", texts::ReservedName("openproject12files")},
      {"one", texts::SameName("One")},
      {"Two", texts::SameName("Two")},
  };
  for (const auto& [name, message] : refused) {
    Prompter.AnswerText(name, texts::NewDefinitionName)
        .ExpectMessage(message, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    EXPECT_FALSE(logic->NewButtonClick()) << name.toStdString();
  }
  EXPECT_EQ(logic->Names(), QStringList({"One", "Two"}));
  // None of the refusals changed a byte of the file.
  EXPECT_EQ(Home.ReadFile("P1.INI"), before);
  EXPECT_EQ(texts::SameName("One"),
            "There is a definition called \"One\" already: names that differ only in letter case would share "
            "their entries in the project file.");
}

TEST_F(Definitions, NamesTheFileCannotHoldAsTheyStandAreKeptEscaped) {
  // Each name holds a character that has a meaning in an INI line or starts or ends with a blank;
  // each gets a From of its own so that mixed-up sections would show.
  const QStringList names = {"a]b", " blank ", "x=y", "semi;colon", "?q", "[x"};
  {
    const auto logic = Dialog();
    for (const QString& name : names) {
      Prompter.AnswerText(name, texts::NewDefinitionName);
      ASSERT_TRUE(logic->NewButtonClick()) << name.toStdString();
      logic->Fields.From = "<" + name + ">";
    }
    ASSERT_TRUE(logic->BitBtn1Click());
  }
  // A fresh dialog reads everything back from the file that OK wrote.
  const auto logic = Dialog();
  EXPECT_EQ(logic->Names(), QStringList({"One", "Two"}) + names);
  // From index 2 on, past One and Two.
  for (int i = 2; i < logic->Names().size(); ++i) {
    ASSERT_TRUE(logic->ComboBox1Change(i));
    EXPECT_EQ(logic->Fields.From, "<" + logic->Names()[i] + ">");
  }
  // The page list and the first definition are untouched by them.
  EXPECT_EQ(ProjectFile().ReadNames("AllHTML"), QStringList({"index.htm"}));
  EXPECT_EQ(Stored("One"), One());
}

TEST_F(Definitions, RenamedFieldsLiveUnderTheNewNameOnly) {
  {
    const auto logic = Dialog();
    Prompter.AnswerText("Uno", texts::RenameDefinitionName);
    ASSERT_TRUE(logic->RenameButtonClick());
    EXPECT_EQ(logic->Names(), QStringList({"Uno", "Two"}));
    EXPECT_EQ(StoredNames(), QStringList({"Uno", "Two"}));
    // Renaming moves the section; nothing remains under the old name.
    EXPECT_FALSE(ProjectFile().Load().SectionExists("One"));
    // The next save writes what the edits show under the new name.
    logic->Fields.Header = "/h2.htm";
    ASSERT_TRUE(logic->BitBtn1Click());
  }
  TAssemblyDefinition renamed = One();
  renamed.Header = "/h2.htm";
  {
    const auto logic = Dialog();
    EXPECT_EQ(logic->Names(), QStringList({"Uno", "Two"}));
    EXPECT_EQ(logic->Fields, renamed);
    // The old name is free, and its definition starts empty.
    Prompter.AnswerText("One", texts::NewDefinitionName);
    ASSERT_TRUE(logic->NewButtonClick());
  }
  // The old name now has a definition of its own, empty, and the renamed one keeps the fields
  // saved under Uno.
  EXPECT_EQ(Stored("One"), TAssemblyDefinition::Empty());
  EXPECT_EQ(Stored("Uno"), renamed);
}

TEST_F(Definitions, RenameWithoutStoredFieldsOrByLetterCase) {
  const auto logic = Dialog();
  ASSERT_TRUE(logic->ComboBox1Change(1));
  // Another definition's name in another case is refused; its own is taken.
  Prompter.AnswerText("ONE", texts::RenameDefinitionName)
      .ExpectMessage(texts::SameName("One"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // Another definition's name in another letter case is refused, but the shown definition may take
  // its own name in another case, after which only one section of that name exists.
  EXPECT_FALSE(logic->RenameButtonClick());
  Prompter.AnswerText("TWO", texts::RenameDefinitionName);
  ASSERT_TRUE(logic->RenameButtonClick());
  EXPECT_EQ(StoredNames(), QStringList({"One", "TWO"}));
  EXPECT_EQ(ProjectFile().Load().ReadSections().filter("two", Qt::CaseInsensitive), QStringList({"TWO"}));
  EXPECT_EQ(Stored("TWO").Extension, "htm");
  Prompter.AnswerText(std::nullopt, texts::RenameDefinitionName);
  EXPECT_FALSE(logic->RenameButtonClick());
}

TEST_F(Definitions, OkStoresOnlyWhenTheTargetPassesAndThereIsADefinition) {
  auto logic = Dialog();
  logic->Fields.From = "q";
  logic->Fields.Target = "page.htm";
  // A Target without the Project_Root prefix is refused, and nothing is stored, including the
  // changed From.
  Prompter.ExpectMessage(texts::UseProjectRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic->BitBtn1Click());
  EXPECT_EQ(Stored("One"), One());

  logic->Fields.Target = "Project_Root:\\q.htm";
  ASSERT_TRUE(logic->BitBtn1Click());
  EXPECT_EQ(Stored("One").From, "q");

  // No definition: no section without a name.
  QFile::remove(Home.Path("P1.INI"));
  logic = Dialog();
  EXPECT_EQ(logic->Shown(), 0);
  logic->CheckInvariants();
  EXPECT_FALSE(logic->BitBtn1Click());
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
}

TEST_F(Definitions, AFailedWriteIsReportedAndTheFieldsStayShown) {
  const auto logic = Dialog();
  // A line break cannot stand in a value; nothing of the change is written.
  logic->Fields.From = "x";
  // The line break makes the whole store fail; the message names the section and key, and the
  // switch does not happen.
  logic->Fields.Header = "/a\nb.htm";
  Prompter.ExpectMessage(
      "Unable to write to " + Home.Path("P1.INI") + ": a line break cannot be stored in a settings file ([One] Header)",
      TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic->ComboBox1Change(1));
  EXPECT_EQ(logic->Shown(), 1);
  EXPECT_EQ(Stored("One"), One());

  // The project file cannot be replaced: a directory stands under its name.
  logic->Fields.Header = "/h.htm";
  QFile::remove(Home.Path("P1.INI"));
  // A directory under the file's name makes the write fail with the shorter message, and the
  // edited fields stay shown.
  QDir().mkpath(Home.Path("P1.INI"));
  Prompter.ExpectMessage("Unable to write to " + Home.Path("P1.INI"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic->ComboBox1Change(1));
  EXPECT_EQ(logic->Shown(), 1);
  EXPECT_EQ(logic->Fields.From, "x");
}

TEST_F(Definitions, EditsTakeTheirFilesFromTheDialogsAsChosen) {
  const auto logic = Dialog();
  // The answers are taken in order; an empty selection returns false and leaves Header unchanged.
  Prompter.AnswerOpen({"/Some/Head.CMP"}).AnswerOpen({}).AnswerOpen({"/Some/Tail.Txt"});
  ASSERT_TRUE(logic->ChooseFile(TAssemblyPiece::apHeader));
  EXPECT_FALSE(logic->ChooseFile(TAssemblyPiece::apHeader));
  ASSERT_TRUE(logic->ChooseFile(TAssemblyPiece::apTail));
  EXPECT_EQ(logic->Fields.Header, "/Some/Head.CMP");
  EXPECT_EQ(logic->Fields.Tail, "/Some/Tail.Txt");
  const TFileDialogRequest& request = Prompter.History().front().File;
  EXPECT_EQ(request.Filter,
            "Component Files (*.cmp)|*.cmp|Text Files (*.txt)|*.txt|HTML Files (*.htm)(*.html)|"
            "*.htm;*.html|All Files (*.*)|*.*");
  // The dialog starts in the project's HTML directory, which VESNOR.INI gives as
  // Project_Root:\pages.
  EXPECT_EQ(request.InitialDir, Site("pages"));
  EXPECT_EQ(logic->StartDirectory(), Site("pages"));

  EXPECT_EQ(logic->ProjectPages(), QStringList({"index.htm"}));
  // A page from the list becomes the Target behind the Project_Root prefix, keeping its
  // backslashes and letter case.
  logic->PickProjectPage("sub\\Index.htm");
  EXPECT_EQ(logic->Fields.Target, "Project_Root:\\sub\\Index.htm");
}

}  // namespace
}  // namespace vesnor
