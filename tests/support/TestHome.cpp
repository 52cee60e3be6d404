/*
 * Points VESNOR_HOME at a fresh temporary directory for one fixture's lifetime, then restores the
 * variable's earlier value or absence; WriteFile and ReadFile work on paths inside that directory.
 */
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace vesnor::test {

// Whether the variable was set is recorded apart from its value, so a variable that was unset is
// unset again afterwards instead of being left empty.
TTestHome::TTestHome() : OldHome_(qgetenv("VESNOR_HOME")), HadHome_(qEnvironmentVariableIsSet("VESNOR_HOME")) {
  EXPECT_TRUE(Dir_.isValid());
  qputenv("VESNOR_HOME", Dir_.path().toLocal8Bit());
}

TTestHome::~TTestHome() {
  // By bytes: QTemporaryDir cannot remove files whose names are not UTF-8.
  std::error_code ignored;
  std::filesystem::remove_all(Dir_.path().toStdString(), ignored);
  if (HadHome_)
    qputenv("VESNOR_HOME", OldHome_);
  else
    qunsetenv("VESNOR_HOME");
}

QString TTestHome::Dir() const { return Dir_.path() + '/'; }

void TTestHome::WriteFile(const QString& name, const QByteArray& bytes) const {
  const QString path = Path(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

QByteArray TTestHome::ReadFile(const QString& name) const {
  QFile file(Path(name));
  // A missing or unreadable file reads as an empty array.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace vesnor::test
