// Shows the text viewer at the top left of the screen with a wrapped HTML
// page, line-break marks, a page break (form feed) and a stream selection,
// prints "ready" once it has painted, and quits after a few seconds.
// screenshot-viewer.sh runs it under Xvfb and photographs the screen.
//
//   viewer_screenshot_window FILE WIDTH HEIGHT
#include "BenchSupport.h"
#include "editor/TextViewer.h"
#include "textengine/ByteStream.h"
#include "textengine/TextStream.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace vesnor;
using namespace vesnor::bench;

namespace {

const char* const Page =
    "<html>\r\n"
    "<head><title>River walks</title></head>\r\n"
    "<body bgcolor=\"#FFFFFF\">\r\n"
    "<h1>River walks</h1>\r\n"
    "<p>The path follows the east bank from the old mill to the stone bridge, past the garden allotments and "
    "the boat house, and it is dry in every season except the wettest weeks of spring.</p>\r\n"
    "<p>Start at the <a href=\"mill.htm\">mill</a>; parking is free on Sundays.</p>\r\n"
    "\f\r\n"
    "<h2>Second walk</h2>\r\n"
    "<p>From the bridge the path climbs through the beech wood to the north gate of the castle, where a "
    "small cafe opens at ten.</p>\r\n"
    "</body>\r\n"
    "</html>\r\n";

}  // namespace

int main(int Argc, char** Argv) {
  QApplication App(Argc, Argv);
  if (Argc != 4) {
    std::fprintf(stderr, "usage: viewer_screenshot_window FILE WIDTH HEIGHT\n");
    return 2;
  }
  const std::string Path = Argv[1];
  QFile Out(QString::fromLocal8Bit(Argv[1]));
  if (!Out.open(QIODevice::WriteOnly) || Out.write(Page) < 0) return 1;
  Out.close();

  TBenchPrompter Prompter;
  TTimedPaint<TTextViewer> View(Prompter);
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(14);
  View.setFont(Font);
  View.setWindowFlag(Qt::FramelessWindowHint);
  View.setGeometry(0, 0, std::atoi(Argv[2]), std::atoi(Argv[3]));
  View.SetShowLineBreaks(true);
  View.SetWrapMode(opWrapScreenWidth);
  View.show();
  auto Buffer = std::make_unique<TTextStream>();
  Buffer->SetStream(std::make_unique<TFileStream>(Path, TFileMode::fmOpenRead));
  View.SetBuffer(std::move(Buffer));
  while (View.FormatStep()) {}
  // A stream selection from the middle of the first paragraph's second row
  // into the link line.
  View.SetSelection(TTextPos{20, 5}, TTextPos{22, 7}, smStream);
  View.MoveCaretToLine(7);
  View.SetCaretColumn(22);
  View.setFocus();
  View.WaitForPaint(View.Paints, 5000);
  QTimer::singleShot(300, [] {
    std::printf("ready\n");
    std::fflush(stdout);
  });
  QTimer::singleShot(8000, &App, &QApplication::quit);
  return App.exec();
}
