#pragma once
// What the picture programs share: a settings directory of their own
// (VESNOR_HOME) whose VESNOR.INI holds one project rooted in it, so the main
// window starts without its first-run questions.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vesnor::bench {

inline bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class TShotHome {
 public:
  TShotHome() {
    qputenv("VESNOR_HOME", Dir_.path().toLocal8Bit());
    Ok_ = WriteFile(Path("VESNOR.INI"),
                    "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n[Project1]\r\nName=Shot\r\nRoot=" +
                        Dir_.path().toLocal8Bit() + "\r\n");
  }
  // Whether the directory and its settings were written.
  bool Ok() const { return Ok_ && Dir_.isValid(); }
  QString Path(const QString& name) const { return Dir_.path() + '/' + name; }

 private:
  QTemporaryDir Dir_;
  bool Ok_ = false;
};

}  // namespace vesnor::bench
