/*
 * Runs the preview commands against a fake browser script in a temporary directory. It then
 * checks, from the argument file that script writes, which address each command hands over. The
 * browser is chosen through TBrowserSettings by setting one run flag and pointing its path at the
 * script. WaitForArguments then blocks until the detached script has written its file.
 */
#include "preview/PreviewCommands.h"

#include "preview/BrowserPreview.h"

#include "PreviewTestSupport.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(PreviewCommands, TestStartsTheBrowserAndRestoresTheCursor) {
  QTemporaryDir dir;
  test::TTestHome home;
  const QString program = dir.path() + "/browser";
  const QString args = dir.path() + "/args.txt";
  test::WriteFakeBrowser(program, args);
  TBrowserSettings settings;
  settings.RunExplorer = true;
  settings.ExplorerPath = program;
  test::TScriptedPrompter prompter;
  TestInBrowser("/srv/www/site\\index.htm", nullptr, settings, prompter);
  // The command must leave no override cursor behind, whether or not the browser has run yet.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(test::WaitForArguments(args), QStringList{"file:///srv/www/site/index.htm"});
}

TEST(PreviewCommands, HelpIndexHandsTheManualToTheBrowser) {
  QTemporaryDir dir;
  const QString program = dir.path() + "/browser";
  const QString args = dir.path() + "/args.txt";
  test::WriteFakeBrowser(program, args);
  TBrowserSettings settings;
  settings.RunMosaic = true;
  settings.MosaicPath = program;
  test::TScriptedPrompter prompter;
  HelpIndexInBrowser(settings, prompter);
  // The address is checked against PreviewAddress's own result, so the next line pins where the
  // manual lies in that address.
  EXPECT_EQ(test::WaitForArguments(args), QStringList{PreviewAddress(HelpManualFileName())});
  EXPECT_TRUE(PreviewAddress(HelpManualFileName()).endsWith("/help/manual.htm"));
}

}  // namespace
}  // namespace vesnor
