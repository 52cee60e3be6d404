/*
 * Drives the browser preferences dialog with real mouse clicks on a shown form. Each test builds a
 * TBrowserForm over the fixture's settings fields, a profile file in a test home and a scripted
 * prompter. After box clicks, installs, OK and Cancel, it checks the check boxes, the install
 * buttons, the fields and the text of VESNOR.INI.
 */
#include "preview/BrowserForm.h"

#include "platform/ProfileFile.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;

// Indexes into the form's Boxes and InstallButtons arrays.
enum { Netscape, Explorer, Mosaic };

class BrowserFormTest : public ::testing::Test {
 protected:
  // File is built from Home's path, so Home must stay declared before File.
  BrowserFormTest() : File(Home.Path("VESNOR.INI")) {}

  std::unique_ptr<TBrowserForm> Open() {
    auto form = std::make_unique<TBrowserForm>(Fields, File, Prompter);
    form->show();
    return form;
  }
  QString Written() const { return QString(Home.ReadFile("VESNOR.INI")); }
  // Clicks 5 pixels from the left edge, halfway down the widget.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }

  TTestHome Home;
  TProfileFile File;
  TBrowserSettings Fields;
  TScriptedPrompter Prompter;
};

// A box is enabled only when its program path is known. Explorer stays ticked while disabled, and
// opening the form writes nothing.
TEST_F(BrowserFormTest, BoxesShowTheKnownProgramsAndRunFlagsWithoutSaving) {
  Fields.RunNetscape = true;
  Fields.NetscapePath = "/opt/ns/netscape";
  Fields.MosaicPath = "/opt/m/mosaic";
  Fields.RunExplorer = true;  // ticked, but its program is unknown
  const auto form = Open();
  EXPECT_EQ(form->windowTitle(), "Test Preferences");
  EXPECT_TRUE(form->Boxes[Netscape]->isEnabled() && form->Boxes[Netscape]->isChecked());
  EXPECT_FALSE(form->Boxes[Explorer]->isEnabled());
  EXPECT_TRUE(form->Boxes[Explorer]->isChecked());
  EXPECT_TRUE(form->Boxes[Mosaic]->isEnabled());
  EXPECT_FALSE(form->Boxes[Mosaic]->isChecked());
  EXPECT_EQ(form->Boxes[Mosaic]->text(), "Mosaic");
  EXPECT_EQ(form->InstallButtons[Explorer]->text(), "Install Explorer");
  EXPECT_TRUE(Written().isEmpty());
}

TEST_F(BrowserFormTest, EveryBoxClickSavesTheSectionAndCancelKeepsIt) {
  Home.WriteFile("VESNOR.INI", "[WebManager]\nVersion=Beta 3e\n[Browsers]\nMosaic=/opt/m/mosaic\nRunMosaic=0\n");
  Fields.MosaicPath = "/opt/m/mosaic";
  const auto form = Open();
  Click(form->Boxes[Mosaic]);
  // Each click writes the whole Browsers section and keeps the other keys and the file's existing
  // \n line endings; a new file gets \r\n, as in the tests below.
  EXPECT_EQ(
      Written(),
      "[WebManager]\nVersion=Beta 3e\n[Browsers]\nMosaic=/opt/m/mosaic\nRunMosaic=1\nRunNetscape=0\nRunExplorer=0\n");
  EXPECT_TRUE(Fields.RunMosaic);
  Click(form->Boxes[Mosaic]);
  EXPECT_FALSE(Fields.RunMosaic);
  Click(form->Boxes[Mosaic]);
  // Cancel does not undo saved clicks: after three clicks RunMosaic is true in both the fields and
  // the file.
  Click(form->CancelButton);
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_TRUE(Fields.RunMosaic);
  EXPECT_TRUE(TProfileFile(Home.Path("VESNOR.INI")).ReadBool("Browsers", "RunMosaic", false));
}

// Install opens the file dialog in the folder of WIN.INI's netscape.ini. The chosen program
// enables and ticks the box, and its path is written after the three run flags.
TEST_F(BrowserFormTest, InstallTicksTheKindAndSavesItsProgram) {
  Home.WriteFile("WIN.INI", "[Netscape]\nini=/opt/ns/netscape.ini\n");
  Prompter.AnswerOpen({"/opt/ns/netscape"});
  const auto form = Open();
  Click(form->InstallButtons[Netscape]);
  ASSERT_EQ(Prompter.History().size(), 1u);
  const TFileDialogRequest& request = Prompter.History()[0].File;
  EXPECT_EQ(request.InitialDir, "/opt/ns/");
  EXPECT_EQ(request.Filter, "Programs (*)|*|Execute Files (*.exe)|*.exe");
  EXPECT_TRUE(form->Boxes[Netscape]->isEnabled() && form->Boxes[Netscape]->isChecked());
  EXPECT_EQ(Written(), "[Browsers]\r\nRunNetscape=1\r\nRunExplorer=0\r\nRunMosaic=0\r\nNetscape=/opt/ns/netscape\r\n");
  EXPECT_EQ(Fields.NetscapePath, "/opt/ns/netscape");
  EXPECT_TRUE(Fields.RunNetscape);
}

TEST_F(BrowserFormTest, CancelledInstallChangesNothing) {
  // An empty answer from the dialog counts as cancelling. Explorer has no start folder, so the
  // dialog opens with "".
  Prompter.AnswerOpen({});
  const auto form = Open();
  Click(form->InstallButtons[Explorer]);
  EXPECT_EQ(Prompter.History()[0].File.InitialDir, "");
  EXPECT_FALSE(form->Boxes[Explorer]->isEnabled());
  EXPECT_TRUE(Written().isEmpty());
  EXPECT_EQ(Fields, TBrowserSettings());
}

TEST_F(BrowserFormTest, OKSavesTheBoxesAndCloses) {
  Fields.ExplorerPath = "/usr/bin/firefox";
  Fields.RunExplorer = true;
  const auto form = Open();
  Click(form->OKButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // OK writes the three run flags in the order Netscape, Explorer, Mosaic, and no paths.
  EXPECT_EQ(Written(), "[Browsers]\r\nRunNetscape=0\r\nRunExplorer=1\r\nRunMosaic=0\r\n");
}

TEST_F(BrowserFormTest, AnUnwritableSettingsFileIsReportedAndOKKeepsTheDialogOpen) {
  // A regular file where a directory is needed makes the write fail. The error is shown with
  // mtError and an OK button, and the dialog stays open.
  Home.WriteFile("blocker", "a file, not a directory");
  TProfileFile blocked(Home.Path("blocker/VESNOR.INI"));
  TBrowserForm form(Fields, blocked, Prompter);
  form.show();
  const QString message = "Unable to write to " + Home.Path("blocker/VESNOR.INI");
  Prompter.ExpectMessage(message, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Click(form.OKButton);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace vesnor
