// Shows the tag manager over a nested tree of menus and tags and the tag
// editor on each of its pages, and saves a picture of each (under Xvfb):
//   tag_windows_shot <directory for the PNG files>
// The settings directory is a temporary one holding that USER.INI.
#include "platform/QtPrompter.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"
#include "usertags/MarkEditForm.h"
#include "usertags/MarkForm.h"
#include "usertags/UserDefForm.h"

#include "ShotHome.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cstdio>

using namespace vesnor;

namespace {

const QByteArray UserIni =
    "[User]\r\nItem1=Headings\r\nItem2=Bold\r\nOpen2=<B>\r\nClose2=</B>\r\nItem3=Lists\r\n"
    "[User\\Headings]\r\nItem1=Main heading\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Small\r\nItem3=Second\r\n"
    "Open3=<H2>\r\nClose3=</H2>\r\n"
    "[User\\Headings\\Small]\r\nItem1=Sixth\r\nOpen1=<H6>\r\nClose1=</H6>\r\n"
    "[User\\Lists]\r\nItem1=Item\r\nOpen1=<LI>\r\nClose1=</LI>\r\n";

bool Save(QWidget* widget, const QString& file) {
  QTest::qWait(300);
  const bool saved = widget->grab().save(file);
  std::printf("%s: %s\n", qPrintable(file), saved ? "saved" : "NOT saved");
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const bench::TShotHome home;
  if (!home.Ok() || !bench::WriteFile(home.Path("USER.INI"), UserIni)) return 1;

  TQtPrompter prompter;
  TFrameForm frame(prompter, StandardServices());
  frame.show();
  frame.findChild<QToolButton*>("UserDefButton")->click();
  auto* manager = frame.findChild<TMarkForm*>();
  if (!manager) return 1;
  manager->Outline->expandAll();
  manager->Outline->setCurrentItem(manager->Outline->topLevelItem(0)->child(0));
  bool ok = Save(manager, dir + "/tag-manager.png");

  manager->ShowEditor();
  const char* pages[] = {"/tag-editor-new-menu.png", "/tag-editor-new-tag.png", "/tag-editor-rename.png"};
  for (int page = 0; page < 3; ++page) {
    manager->MarkEditForm->TabbedNotebook->setCurrentIndex(page);
    ok = Save(manager->MarkEditForm, dir + pages[page]) && ok;
  }

  TUserButtonSettings buttons = DefaultUserButtons();
  TUserDefForm form(buttons, 2, prompter);
  form.show();
  ok = Save(&form, dir + "/user-button.png") && ok;
  return ok ? 0 : 1;
}
