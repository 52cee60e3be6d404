#pragma once
// A project on disk for the assembly tests: VESNOR.INI naming project 1 with
// its root in the test's home, the root's "body" directory for body files,
// the project object, and the dialog's logic over it.

#include "assembly/AssemblyTexts.h"
#include "assembly/MakeFormLogic.h"
#include "platform/ProfileFile.h"
#include "project/RootDir.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <QDir>

#include <memory>

namespace vesnor::test {

// Four body files Site/body/p01..p04.cmp in the home with bytes of their own
// (no line ends between pieces, a zero byte, bytes that are not text), and
// Site/head.htm and Site/tail.htm.
inline void WriteSitePieces(const TTestHome& home) {
  home.WriteFile("Site/body/p01.cmp", "<p>one</p>");
  home.WriteFile("Site/body/p02.cmp", QByteArray("two\0\xff\r\n", 7));
  home.WriteFile("Site/body/p03.cmp", "three\n");
  home.WriteFile("Site/body/p04.cmp", "four");
  home.WriteFile("Site/head.htm", "<html><body>\r\n");
  home.WriteFile("Site/tail.htm", "</body></html>\r\n");
}

class AssemblyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(Home.Path("Site/body"));
    Home.WriteFile("VESNOR.INI", ("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n"
                                  "[Project1]\r\nName=Site\r\nRoot=" +
                                  Home.Path("Site") +
                                  "\r\n"
                                  "HTML=Project_Root:\\pages\r\n")
                                     .toUtf8());
    Project = std::make_unique<TRootDir>(Prompter, Home.Path("VESNOR.INI"));
  }

  // A file below the site's root, by its path there.
  QString Site(const QString& rel) const { return Home.Path("Site/" + rel); }
  void WriteSite(const QString& rel, const QByteArray& bytes) const { Home.WriteFile("Site/" + rel, bytes); }
  QByteArray ReadSite(const QString& rel) const { return Home.ReadFile("Site/" + rel); }
  bool SiteHas(const QString& rel) const { return QFile::exists(Site(rel)); }

  void WritePieces() const { WriteSitePieces(Home); }
  // Fields naming those pieces, from p01 to p03, into page.htm.
  TAssemblyDefinition PiecesDefinition() const {
    return {Site("head.htm"), Site("body"), "p01", "cmp", "p03", Site("tail.htm"), "Project_Root:\\page.htm"};
  }
  // The bytes of these files below the root, end to end.
  QByteArray Joined(const QStringList& rels) const {
    QByteArray bytes;
    for (const QString& rel : rels) bytes += ReadSite(rel);
    return bytes;
  }

  std::unique_ptr<TMakeFormLogic> Dialog() { return std::make_unique<TMakeFormLogic>(*Project, Prompter); }
  TProfileFile ProjectFile() const { return TProfileFile(Home.Path("P1.INI")); }

  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TRootDir> Project;
};

}  // namespace vesnor::test
