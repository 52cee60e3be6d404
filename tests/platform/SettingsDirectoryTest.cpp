// Where the settings live, and where the help is found, for a program in its
// build tree, in a folder of its own and installed; on real directories.
#include "platform/ProgramFiles.h"
#include "platform/SettingsDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : Name_(name), Old_(qgetenv(name)), Had_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~ScopedEnv() {
    if (Had_)
      qputenv(Name_, Old_);
    else
      qunsetenv(Name_);
  }

 private:
  const char* Name_;
  QByteArray Old_;
  bool Had_;
};

// A scratch tree with the places a program may run from.
class ProgramPlaces : public ::testing::Test {
 protected:
  QTemporaryDir Scratch;

  QString Path(const QString& rel) const { return Scratch.path() + '/' + rel; }
  QString MakeDir(const QString& rel) const {
    QDir().mkpath(Path(rel));
    return Path(rel);
  }
  void Touch(const QString& rel) const {
    QDir().mkpath(QFileInfo(Path(rel)).absolutePath());
    QFile file(Path(rel));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
};

// ---------------------------------------------------------------- settings directory

struct TPlaceCase {
  const char* Name;
  const char* Home;        // $VESNOR_HOME, relative to the scratch tree; "" unset
  const char* ProgramDir;  // relative to the scratch tree
  const char* MarkerFile;  // made inside the program's directory; "" none
  const char* ConfigHome;  // $XDG_CONFIG_HOME; "@" stands for the scratch tree
  const char* Expected;    // relative to the scratch tree
};
void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.Name; }

class SettingsPlaces : public ProgramPlaces, public ::testing::WithParamInterface<TPlaceCase> {};

TEST_P(SettingsPlaces, ChooseTheDirectory) {
  const TPlaceCase& c = GetParam();
  const QString programDir = MakeDir(QString::fromLatin1(c.ProgramDir));
  if (*c.MarkerFile) Touch(QString::fromLatin1(c.ProgramDir) + '/' + QString::fromLatin1(c.MarkerFile));
  const TSettingsPlaces places{*c.Home ? Path(QString::fromLatin1(c.Home)) : QString(), programDir,
                               QString::fromLatin1(c.ConfigHome).replace('@', Scratch.path()), Path("home")};
  EXPECT_EQ(ChooseSettingsDirectory(places), Path(QString::fromLatin1(c.Expected)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsPlaces,
    ::testing::Values(
        TPlaceCase{"build_tree_keeps_them_beside_the_program", "", "build", "CMakeCache.txt", "", "build/"},
        TPlaceCase{"a_folder_with_VESNOR_INI_keeps_them", "", "portable", "VESNOR.INI", "", "portable/"},
        // Another case names another file here.
        TPlaceCase{"a_lower_case_vesnor_ini_is_another_file", "", "portable", "vesnor.ini", "", "home/.config/vesnor/"},
        TPlaceCase{"installed_program_uses_the_config_home", "", "usr/bin", "", "", "home/.config/vesnor/"},
        TPlaceCase{"XDG_CONFIG_HOME_is_followed", "", "usr/bin", "", "@/xdg", "xdg/vesnor/"},
        TPlaceCase{"a_relative_XDG_CONFIG_HOME_is_ignored", "", "usr/bin", "", "xdg", "home/.config/vesnor/"},
        TPlaceCase{"VESNOR_HOME_wins_over_the_build_tree", "mine", "build", "CMakeCache.txt", "", "mine/"},
        TPlaceCase{"VESNOR_HOME_wins_over_the_config_home", "mine/", "usr/bin", "", "@/xdg", "mine/"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProgramPlaces, ConfigDirectoryIsCreatedForTheOwnerAlone) {
  const ScopedEnv home("VESNOR_HOME", QByteArray());
  const ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(Path("config")));
  // The test program's own directory is neither a build tree's top nor holds a VESNOR.INI.
  ASSERT_FALSE(IsBuildTree(ProgramDirectory()));
  EXPECT_EQ(SettingsFileName(), Path("config/vesnor/VESNOR.INI"));
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  const QFile::Permissions permissions = QFileInfo(Path("config/vesnor")).permissions();
  EXPECT_EQ(permissions & others, QFile::Permissions());
  EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST_F(ProgramPlaces, AnExistingDirectoryKeepsItsPermissions) {
  const QString mine = MakeDir("mine");
  QFile::setPermissions(mine,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
  const ScopedEnv home("VESNOR_HOME", QFile::encodeName(mine));
  EXPECT_EQ(SettingsDirectory(), mine + '/');
  EXPECT_TRUE(QFileInfo(mine).permissions() & QFile::ReadGroup);
}

// ---------------------------------------------------------------- help manual

TEST_F(ProgramPlaces, HelpBesideTheProgramInTheBuildTree) {
  Touch("build/CMakeCache.txt");
  Touch("build/help/manual.htm");
  EXPECT_EQ(HelpManualFile(Path("build")), Path("build/help/manual.htm"));
}

TEST_F(ProgramPlaces, HelpOfAnInstalledProgramUnderShare) {
  MakeDir("usr/bin");
  Touch("usr/share/vesnor/help/manual.htm");
  EXPECT_EQ(HelpManualFile(Path("usr/bin")), Path("usr/share/vesnor/help/manual.htm"));
}

TEST_F(ProgramPlaces, MissingHelpIsNamedBesideTheProgram) {
  MakeDir("usr/bin");
  EXPECT_EQ(HelpManualFile(Path("usr/bin")), Path("usr/bin/help/manual.htm"));
}

TEST_F(ProgramPlaces, RunningProgramFindsTheManualOfItsBuild) {
  // The help travels with the build: the program at the top of the build
  // tree finds it, and so does the installed one (see the install test).
  const QString top = QStringLiteral(VESNOR_BINARY_DIR);
  EXPECT_TRUE(IsBuildTree(top));
  EXPECT_TRUE(QFileInfo(HelpManualFile(top)).isFile()) << HelpManualFile(top).toStdString();
  EXPECT_EQ(HelpManualFile(top), top + "/help/manual.htm");
}

}  // namespace
}  // namespace vesnor
