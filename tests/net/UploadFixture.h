#pragma once
// A project with new pages on disk and the upload of them, for the upload
// tests of every protocol: the pages have a recognisable content each, the
// project's settings live in a test home, and the prompter is scripted.

#include "NetTestSupport.h"

#include "net/UploadSequence.h"
#include "platform/ProfileFile.h"
#include "project/BasicProject.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

namespace vesnor::test {

class TUploadFixture : public ::testing::Test {
 protected:
  static constexpr int UploadWait = 30000;

  // Project 1 of the test home: its root, its server on 127.0.0.1 (port,
  // protocol, account) and the new pages given, each a file on disk.
  void MakeProject(const QString& ftpDirectory, const QStringList& newPages, TUploadProtocol protocol, quint16 port,
                   const QString& user, const QString& password) {
    project.SettingsFile = home.Path("VESNOR.INI");
    project.Number = 1;
    project.Name = "Site";
    project.Root = root.path();
    project.RootDir = RootDirOf(project.Root);
    project.FTPAddress = "127.0.0.1";
    project.FTPDirectory = ftpDirectory;
    project.LoginName = user;
    project.Password = password;
    project.Protocol = protocol;
    project.Port = port;
    TProfileFile file(project.ProjectFileName());
    file.EraseSection(projectkeys::NewHTML);
    for (const QString& rel : newPages) {
      file.WriteString(projectkeys::NewHTML, rel, QString());
      AddLocal(rel);
    }
  }
  QString AddLocal(const QString& rel) {
    const QString path = project.FullPath(rel);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(WriteFile(path, Content(rel)));
    return path;
  }
  static QByteArray Content(const QString& rel) { return "<p>" + rel.toUtf8() + "</p>\r\n" + Pattern(3000); }
  void Open() {
    sequence = std::make_unique<TUploadSequence>(project, prompter);
    sequence->Client().QuitTimeout = 1000;
  }
  // Presses Upload and waits until the session is over.
  void Upload() {
    sequence->Upload();
    ASSERT_TRUE(WaitFor([&] { return !sequence->Running(); }, UploadWait)) << LogText().toStdString();
    EXPECT_TRUE(sequence->CheckInvariants());
  }
  QString LogText() const { return sequence->Log().join("\n"); }

  TTestHome home;
  TScriptedPrompter prompter;
  QTemporaryDir root;
  TBasicProject project{prompter};
  std::unique_ptr<TUploadSequence> sequence;
};

}  // namespace vesnor::test
