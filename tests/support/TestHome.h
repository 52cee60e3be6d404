#pragma once
// A fresh settings directory for one test: VESNOR_HOME points at a temporary
// directory for the fixture's lifetime, so no test touches a real settings file.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vesnor::test {

class TTestHome {
 public:
  TTestHome();
  ~TTestHome();
  TTestHome(const TTestHome&) = delete;
  TTestHome& operator=(const TTestHome&) = delete;

  // The directory, ending in "/".
  QString Dir() const;
  QString Path(const QString& name) const { return Dir() + name; }
  void WriteFile(const QString& name, const QByteArray& bytes) const;
  QByteArray ReadFile(const QString& name) const;

 private:
  QTemporaryDir Dir_;
  QByteArray OldHome_;
  bool HadHome_;
};

}  // namespace vesnor::test
