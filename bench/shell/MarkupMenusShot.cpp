// Opens a page in the main window with every toolbar section showing, then
// opens each markup menu of the editor window (and a submenu of Tags, and the
// editor's popup menu) and saves a picture of the screen each time (under Xvfb):
//   markup_menus_shot <directory for the PNG files>
// The settings directory is a temporary one (ShotHome.h).
#include "platform/QtPrompter.h"
#include "shell/EditForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "ShotHome.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace vesnor;

namespace {

bool SaveScreen(const QString& file) {
  QTest::qWait(400);
  const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
  std::printf("%s: %s\n", qPrintable(file), saved ? "saved" : "NOT saved");
  return saved;
}

QMenu* MenuTitled(const QList<QMenu*>& menus, const QString& title) {
  for (QMenu* menu : menus)
    if (menu->title() == title) return menu;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  const bench::TShotHome home;
  const QString page = home.Path("index.html");
  if (!home.Ok() ||
      !bench::WriteFile(page,
                        "<HTML>\r\n<HEAD><TITLE>Shot</TITLE></HEAD>\r\n<BODY>\r\nSome text.\r\n</BODY>\r\n</HTML>\r\n"))
    return 1;

  TQtPrompter prompter;
  TFrameForm frame(prompter, StandardServices());
  frame.setGeometry(0, 0, 1280, 760);
  frame.show();
  auto* form = dynamic_cast<TEditForm*>(frame.OpenWindow(page));
  if (!form) return 1;
  frame.ShowReplaceSection(true);
  bool ok = SaveScreen(dir + "/toolbar.png");
  // The sections twice as large, to read every button.
  const QPixmap sections = frame.grab(QRect(0, 0, 840, 80));
  ok = sections.scaled(sections.size() * 2).save(dir + "/toolbar-detail.png") && ok;
  frame.ShowReplaceSection(false);

  const QList<QMenu*> menus = form->MergedMenus();
  const auto show = [&](const char* title, const char* submenu, const QString& file) {
    QMenu* menu = MenuTitled(menus, QString::fromLatin1(title));
    if (!menu) return false;
    frame.menuBar()->setActiveAction(menu->menuAction());
    QTest::qWait(200);
    if (*submenu) {
      for (QAction* action : menu->actions())
        if (action->menu() && action->text() == QLatin1String(submenu)) {
          menu->setActiveAction(action);
          action->menu()->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
        }
    }
    const bool saved = SaveScreen(file);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    return saved;
  };
  ok = show("&Tags", "Hea&ders", dir + "/tags.png") && ok;
  ok = show("&Tags", "Font Si&ze", dir + "/tags-fontsize.png") && ok;
  ok = show("&Tags", "&Paragraph", dir + "/tags-paragraph.png") && ok;
  ok = show("&Links", "", dir + "/links.png") && ok;
  ok = show("Fo&rms", "", dir + "/forms.png") && ok;
  ok = show("&Assistants", "", dir + "/assistants.png") && ok;
  if (auto* popup = form->findChild<QMenu*>("MemoPopUp")) {
    popup->popup(form->mapToGlobal(QPoint(80, 40)));
    ok = SaveScreen(dir + "/popup.png") && ok;
    popup->close();
  }
  return ok ? 0 : 1;
}
