// Screenshots of a page in the HTML editor with its colours, on a light and
// on a dark palette, with the caret in a tag's name so the matching tag is
// shaded:
//   editor_colour_shot PAGE OUTDIR [LINE]
// writes OUTDIR/colour-light.png and OUTDIR/colour-dark.png (the screen
// from layout line LINE on). Run under Xvfb or on the offscreen platform
// with a real font installed.
#include "BenchSupport.h"
#include "editor/HTMLEditor.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

using namespace vesnor;

int main(int Argc, char** Argv) {
  QApplication App(Argc, Argv);
  const QStringList Args = QCoreApplication::arguments();
  if (Args.size() < 3) {
    std::fprintf(stderr, "usage: editor_colour_shot PAGE OUTDIR [LINE]\n");
    return 2;
  }
  bench::TBenchPrompter Prompter;
  THTMLEditor Editor(Prompter);
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(13);
  Editor.setFont(Font);
  Editor.SetAids({});
  Editor.resize(900, 560);
  Editor.show();
  Editor.SetFileName(Args[1].toStdString());
  while (Editor.FormatStep()) {}
  const int Line = Args.size() > 3 ? Args[3].toInt() : 0;
  Editor.GotoLine(Line);
  Editor.ScrollToLine(Line, false);
  // The caret into the first tag name on the screen.
  for (int Row = Line; Row < Line + Editor.VisibleRows(); ++Row) {
    const std::string Text = Editor.GetLineText(Row, 0, 255);
    const auto Lt = Text.find('<');
    if (Lt != std::string::npos && Lt + 2 < Text.size() && std::isalpha(static_cast<unsigned char>(Text[Lt + 1]))) {
      Editor.GotoPosition(Editor.PositionOf({static_cast<std::int32_t>(Lt + 2), Row}), false);
      break;
    }
  }
  Editor.setFocus();
  for (int I = 0; I < 5; ++I) QCoreApplication::processEvents();
  QPalette Light = Editor.palette();
  Light.setColor(QPalette::Base, Qt::white);
  Light.setColor(QPalette::Text, Qt::black);
  Light.setColor(QPalette::Highlight, QColor(48, 140, 198));
  QPalette Dark = Light;
  Dark.setColor(QPalette::Base, QColor(30, 30, 30));
  Dark.setColor(QPalette::Text, QColor(220, 220, 220));
  Dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  for (const auto& [Name, Palette] : {std::pair{"light", Light}, std::pair{"dark", Dark}}) {
    Editor.setPalette(Palette);
    for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
    const QString File = Args[2] + "/colour-" + Name + ".png";
    if (!Editor.grab().save(File)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(File));
      return 1;
    }
    std::printf("%s\n", qPrintable(File));
  }
  return 0;
}
