// `cmake --install` into a scratch tree, and the .deb that scripts/package
// makes: the files, what the desktop's own checkers say of them, the
// package's dependencies, and the installed program started.
#include "platform/BuildInfo.h"
#include "platform/ProgramFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

// Base name of the desktop entry, metainfo and every icon.
const QString AppId = QStringLiteral(VESNOR_APP_ID);
// One PNG icon is expected for each size.
const QList<int> IconSizes{16, 24, 32, 48, 64, 128, 256};

// Every file installed, relative to the prefix /usr.
QSet<QString> InstalledFiles() {
  // Five fixed files plus one PNG per size in IconSizes, twelve paths in all, relative to /usr.
  QSet<QString> files{"bin/vesnor", "share/vesnor/help/manual.htm", "share/applications/" + AppId + ".desktop",
                      "share/metainfo/" + AppId + ".metainfo.xml",
                      "share/icons/hicolor/scalable/apps/" + AppId + ".svg"};
  // For size 48 this gives share/icons/hicolor/48x48/apps/<AppId>.png.
  for (int size : IconSizes) files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId);
  return files;
}

struct TRun {
  // Stays -1 unless the process finished normally.
  int Status = -1;
  QByteArray Out;
  QByteArray Err;
};

// Waits up to 240 seconds. A program that fails to start or runs out the clock returns Status -1
// with no output, and a crash also gives Status -1.
TRun RunProgram(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForFinished(240000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

QByteArray FileBytes(const QString& name) {
  QFile file(name);
  // An empty array when the file cannot be opened.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---------------------------------------------------------------- cmake --install

class InstallTest : public ::testing::Test {
 protected:
  // Shared by all tests of the suite, created in SetUpTestSuite and deleted in TearDownTestSuite,
  // which removes the tree.
  static inline QTemporaryDir* Dest = nullptr;
  static inline TRun Install;

  // One installation serves every test of the suite.
  static void SetUpTestSuite() {
    Dest = new QTemporaryDir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // DESTDIR puts the /usr prefix under the temporary directory, so nothing is installed on the
    // host.
    env.insert("DESTDIR", Dest->path());
    Install = RunProgram(QStringLiteral(VESNOR_CMAKE),
                         {"--install", QStringLiteral(VESNOR_BINARY_DIR), "--prefix", "/usr"}, env);
  }
  static void TearDownTestSuite() {
    delete Dest;
    Dest = nullptr;
  }

  // Each test first requires the shared install to have succeeded, printing its stderr otherwise.
  void SetUp() override { ASSERT_EQ(Install.Status, 0) << Install.Err.toStdString(); }

  static QString Usr(const QString& rel = {}) { return Dest->path() + "/usr/" + rel; }
};

TEST_F(InstallTest, PutsEveryFileInItsPlaceAndNothingElse) {
  QSet<QString> found;
  // Walks every file under the scratch root, hidden ones included. Anything installed outside usr
  // shows up as a "../" path and breaks the match.
  for (QDirIterator it(Dest->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
    found << QDir(Usr()).relativeFilePath(it.next());
  EXPECT_EQ(found, InstalledFiles());
  EXPECT_TRUE(QFileInfo(Usr("bin/vesnor")).isExecutable());
  EXPECT_EQ(FileBytes(Usr("share/vesnor/help/manual.htm")), FileBytes(VESNOR_SOURCE "/help/manual.htm"));
  EXPECT_EQ(FileBytes(Usr("share/icons/hicolor/scalable/apps/" + AppId + ".svg")),
            FileBytes(VESNOR_SOURCE "/dist/icons/vesnor.svg"));
  // Each PNG's pixel size must equal the size in its directory name.
  for (int size : IconSizes)
    EXPECT_EQ(QImageReader(Usr(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId))).size(),
              QSize(size, size));
}

TEST_F(InstallTest, InstalledProgramFindsItsHelp) {
  // Given the installed bin directory, the program must resolve the manual under
  // share/vesnor/help.
  EXPECT_EQ(HelpManualFile(Usr("bin")), QDir::cleanPath(Usr("share/vesnor/help/manual.htm")));
}

TEST_F(InstallTest, DesktopEntryOpensHtmlFiles) {
  const QString entry = Usr("share/applications/" + AppId + ".desktop");
  // Whole lines are compared, so each key must appear with exactly this value.
  const QStringList lines = QString::fromUtf8(FileBytes(entry)).split('\n');
  for (const QString& line :
       {QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"), QStringLiteral("Name=Vesnor"),
        QStringLiteral("GenericName=HTML Editor"), QStringLiteral("Exec=vesnor %F"), "Icon=" + AppId,
        QStringLiteral("Categories=Development;WebDevelopment;TextEditor;"),
        QStringLiteral("MimeType=text/html;application/xhtml+xml;text/plain;")})
    EXPECT_TRUE(lines.contains(line)) << line.toStdString();
  const TRun check = RunProgram("desktop-file-validate", {entry});
  EXPECT_EQ(check.Status, 0) << check.Out.toStdString() << check.Err.toStdString();
  // Status 0 alone is not enough: the validator's output must not mention an error either.
  EXPECT_FALSE(check.Out.contains("error")) << check.Out.toStdString();
}

TEST_F(InstallTest, MetainfoIsValid) {
  const QString metainfo = Usr("share/metainfo/" + AppId + ".metainfo.xml");
  // --no-net keeps validation offline.
  const TRun file = RunProgram("appstreamcli", {"validate", "--no-net", metainfo});
  EXPECT_EQ(file.Status, 0) << file.Out.toStdString() << file.Err.toStdString();
  // The tree as a software centre reads it: metainfo, desktop entry and icon together.
  const TRun tree = RunProgram("appstreamcli", {"validate-tree", "--no-net", Dest->path()});
  EXPECT_EQ(tree.Status, 0) << tree.Out.toStdString() << tree.Err.toStdString();
  // The metainfo must list a release for the version the program was built as.
  EXPECT_TRUE(
      QString::fromUtf8(FileBytes(metainfo)).contains(QStringLiteral("<release version=\"%1\"").arg(build::Version)));
}

TEST_F(InstallTest, InstalledProgramStarts) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the GUI program run without a display.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  const TRun version = RunProgram(Usr("bin/vesnor"), {"--version"}, env);
  EXPECT_EQ(version.Status, 0) << version.Err.toStdString();
  // The output must be exactly the program name, the version and a newline.
  EXPECT_EQ(version.Out, QStringLiteral("Vesnor %1\n").arg(build::Version).toUtf8());
}

// ---------------------------------------------------------------- scripts/package

// The fields of a package's control file that dpkg-deb -I shows.
QString ControlField(const QByteArray& info, const QString& name) {
  // dpkg-deb -I indents control fields with one space, and MultilineOption anchors ^ and $ at each
  // line. " Package: vesnor" gives "vesnor". A missing field gives an empty string.
  const QRegularExpression field("^ " + name + ": (.*)$", QRegularExpression::MultilineOption);
  return field.match(QString::fromUtf8(info)).captured(1).trimmed();
}

TEST(PackageTest, DebianPackageHoldsTheProgramAndNamesWhatItNeeds) {
  QTemporaryDir out;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Tells the script which build to package and where to put the .deb.
  env.insert("VESNOR_BUILD_DIR", VESNOR_BINARY_DIR);
  env.insert("VESNOR_PACKAGE_DIR", out.path());
  const TRun package = RunProgram(VESNOR_SOURCE "/scripts/package", {}, env);
  ASSERT_EQ(package.Status, 0) << package.Out.toStdString() << package.Err.toStdString();
  const QString arch = QString::fromUtf8(RunProgram("dpkg", {"--print-architecture"}).Out).trimmed();
  // The expected file name is vesnor_<version>_<arch>.deb in the output directory.
  const QString deb = out.path() + QStringLiteral("/vesnor_%1_%2.deb").arg(build::Version, arch);
  // The script names the package last.
  EXPECT_EQ(package.Out.trimmed().split('\n').last(), QFile::encodeName(deb));

  const TRun contents = RunProgram("dpkg-deb", {"-c", deb});
  ASSERT_EQ(contents.Status, 0) << contents.Err.toStdString();
  QSet<QString> files;
  for (const QString& line : QString::fromUtf8(contents.Out).split('\n', Qt::SkipEmptyParts)) {
    // In dpkg-deb -c listings, regular files start with '-'.
    if (!line.startsWith('-')) continue;  // directories
    // The last space-separated field is the path. Stripping "./usr/" makes it comparable with
    // InstalledFiles.
    files << line.section(' ', -1).remove(QRegularExpression("^\\./usr/"));
    if (line.endsWith("./usr/bin/vesnor")) {
      // The program must be packaged executable and owned by root.
      EXPECT_TRUE(line.startsWith("-rwxr-xr-x root/root")) << line.toStdString();
    }
  }
  EXPECT_EQ(files, InstalledFiles());

  const TRun info = RunProgram("dpkg-deb", {"-I", deb});
  ASSERT_EQ(info.Status, 0) << info.Err.toStdString();
  EXPECT_EQ(ControlField(info.Out, "Package"), "vesnor");
  EXPECT_EQ(ControlField(info.Out, "Version"), QLatin1String(build::Version));
  EXPECT_EQ(ControlField(info.Out, "Architecture"), arch);
  QStringList depends;
  for (const QString& d : ControlField(info.Out, "Depends").split(',', Qt::SkipEmptyParts))
    depends << d.trimmed().section(' ', 0, 0);
  for (const char* needed : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6network6",
                             "xdg-utils", "fonts-liberation", "fonts-dejavu-core"})
    EXPECT_TRUE(depends.contains(QLatin1String(needed))) << needed << " in " << depends.join(", ").toStdString();
  // The package must not depend on any development package.
  for (const QString& d : depends) EXPECT_FALSE(d.endsWith("-dev")) << d.toStdString();
}

}  // namespace
}  // namespace vesnor
