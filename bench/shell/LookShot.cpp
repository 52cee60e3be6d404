// Pictures of the main window with an editor window on the manual and the
// toolbar sections showing, and of the Find and editor settings dialogs,
// in a light or a dark palette at a given scale factor (run under Xvfb):
//   look_shot <directory for the PNG files> <scale factor> light|dark
#include "editor/HTMLEditor.h"
#include "markup/TableForm.h"
#include "platform/QtPrompter.h"
#include "search/FindForm.h"
#include "search/SearchState.h"
#include "shell/DesktopLook.h"
#include "shell/EditorSettings.h"
#include "shell/EditorSettingsForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "DarkPalette.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace vesnor;

namespace {

bool Save(QWidget* widget, const QString& file, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1))) {
  QTest::qWait(300);
  const bool saved = widget->grab(part).save(file);
  std::printf("%s: %s\n", qPrintable(file), saved ? "saved" : "NOT saved");
  return saved;
}

bool WriteFile(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: look_shot <directory> <scale factor> light|dark\n");
    return 2;
  }
  const QByteArray scale = argv[2];
  const bool dark = QByteArray(argv[3]) == "dark";
  qputenv("QT_SCALE_FACTOR", scale);
  QApplication app(argc, argv);
  if (dark) test::UseDarkDesktop();
  ApplyDesktopLook();
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString name = QStringLiteral("%1/%2-x%3-").arg(dir, QString::fromLatin1(argv[3]), QString::fromLatin1(scale));

  QTemporaryDir home;
  qputenv("VESNOR_HOME", home.path().toLocal8Bit());
  const QByteArray settings =
      "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\nColorBar=120\r\n[Project1]\r\nName=Shot\r\nRoot=" +
      home.path().toLocal8Bit() + "\r\nPalette=0000FF,00A5FF,00FFFF,00C000,FF0000,800080\r\n";
  if (!WriteFile(home.path() + "/VESNOR.INI", settings)) return 1;
  QFile::copy(QStringLiteral(VESNOR_SOURCE_DIR "/help/manual.htm"), home.path() + "/manual.htm");

  TQtPrompter prompter;
  TFrameForm frame(prompter, StandardServices());
  prompter.SetParent(&frame);
  frame.resize(1000, 640);
  frame.show();
  frame.OpenFiles({home.path() + "/manual.htm"});
  QTest::qWait(200);
  if (auto* memo = frame.findChild<THTMLEditor*>()) {
    memo->setFocus();
    // A selection shows how it is drawn.
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
  }
  bool ok = Save(&frame, name + "main.png");
  // The toolbar rows and the status panel at their own pixels.
  ok = Save(&frame, name + "toolbar.png", QRect(0, 0, 560, 100)) && ok;
  ok = Save(&frame, name + "status.png", QRect(0, frame.height() - 60, 560, 60)) && ok;

  TSearchState state;
  state.TypedSearch = QStringLiteral("Vesnor");
  TFindForm find(state, false, &frame);
  find.show();
  ok = Save(&find, name + "find.png") && ok;

  TEditorSettingsForm editorSettings(TEditorSettings{}, &frame);
  editorSettings.show();
  ok = Save(&editorSettings, name + "editor-settings.png") && ok;

  // The table assistant's grid of cells.
  TTableForm table(frame);
  table.show();
  table.NextButton->click();
  table.NextButton->click();
  ok = Save(&table, name + "table.png") && ok;
  return ok ? 0 : 1;
}
