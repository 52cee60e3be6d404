#pragma once
// A settings directory of its own, a scripted prompter, and functions that
// write VESNOR.INI by hand and open the project object on it.

#include "platform/ProfileFile.h"
#include "project/RootDir.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace vesnor::test {

class ProjectFixture : public ::testing::Test {
 protected:
  QString SettingsPath() const { return Home.Path("VESNOR.INI"); }
  void WriteSettings(const QByteArray& text) const { Home.WriteFile("VESNOR.INI", text); }
  QByteArray SettingsText() const { return Home.ReadFile("VESNOR.INI"); }
  TProfileFile Settings() const { return TProfileFile(SettingsPath()); }

  // The project object as the main window makes it at start.
  std::unique_ptr<TRootDir> Open() { return std::make_unique<TRootDir>(Prompter, SettingsPath()); }

  TTestHome Home;
  TScriptedPrompter Prompter;
};

}  // namespace vesnor::test
