// Screenshots of a UTF-8 page in the HTML editor: Latin, Cyrillic, Greek,
// CJK, an emoji and an invalid byte, with a selection across them, in a
// fixed-pitch and in a proportional font:
//   editor_utf8_shot OUTDIR
// writes OUTDIR/utf8-mono.png and OUTDIR/utf8-proportional.png. Run under
// Xvfb or on the offscreen platform with the fallback fonts installed.
#include "BenchSupport.h"
#include "editor/HTMLEditor.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QTemporaryDir>

#include <cstdio>
#include <utility>

using namespace vesnor;

namespace {

const char Page[] =
    "<!DOCTYPE html>\n"
    "<html><head><meta charset=\"utf-8\"><title>Vesnor</title></head>\n"
    "<body>\n"
    "<p>Latin: Crème brûlée, naïve café, Ångström, Łódź.</p>\n"
    "<p>Cyrillic: Съешь же ещё этих мягких французских булок.</p>\n"
    "<p>Greek: Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.</p>\n"
    "<p>CJK: 日本語のテキスト、中文文本、한국어 텍스트.</p>\n"
    "<p>Emoji: 😀 🎉 👍🏽 and text after them.</p>\n"
    "<p>Mixed:\tAé Жя λω 中文 😀!\tend</p>\n"
    "<p>An invalid byte: [\xFF] and a cut sequence: [\xE4\xB8].</p>\n"
    "</body></html>\n";

}  // namespace

int main(int Argc, char** Argv) {
  QApplication App(Argc, Argv);
  const QStringList Args = QCoreApplication::arguments();
  if (Args.size() < 2) {
    std::fprintf(stderr, "usage: editor_utf8_shot OUTDIR\n");
    return 2;
  }
  QTemporaryDir Dir;
  const QString Name = Dir.path() + "/utf8.htm";
  QFile File(Name);
  if (!File.open(QIODevice::WriteOnly) || File.write(Page, sizeof Page - 1) != qint64(sizeof Page - 1)) return 1;
  File.close();
  QFont Mono("DejaVu Sans Mono");
  Mono.setPixelSize(14);
  QFont Proportional("Liberation Sans");
  Proportional.setPixelSize(15);
  for (const auto& [Shot, Font] : {std::pair{"mono", Mono}, std::pair{"proportional", Proportional}}) {
    bench::TBenchPrompter Prompter;
    THTMLEditor Editor(Prompter);
    Editor.setFont(Font);
    Editor.SetAids({});
    Editor.SetWrapMode(opNone);
    QPalette Light = Editor.palette();
    Light.setColor(QPalette::Base, Qt::white);
    Light.setColor(QPalette::Text, Qt::black);
    Editor.setPalette(Light);
    Editor.show();
    Editor.resize(760, 13 * Editor.LineHeight());
    Editor.SetFileName(Name.toStdString());
    while (Editor.FormatStep()) {}
    // From the middle of the Cyrillic line to the middle of the emoji line.
    const std::string CyrillicLine = Editor.GetLineText(4, 0, 255);
    const TTextPos From{static_cast<std::int32_t>(CyrillicLine.find("\xD0\xB6\xD0\xB5")), 4};  // "же"
    const std::string EmojiLine = Editor.GetLineText(7, 0, 255);
    const TTextPos To{static_cast<std::int32_t>(EmojiLine.find("\xF0\x9F\x8E\x89") + 4), 7};
    Editor.MoveCaretToLine(To.Line);
    Editor.SetCaretColumn(To.Column);
    Editor.SetSelection(From, To, smStream);
    Editor.setFocus();
    for (int I = 0; I < 5; ++I) QCoreApplication::processEvents();
    const QString Out = Args[1] + "/utf8-" + Shot + ".png";
    if (!Editor.grab().save(Out)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(Out));
      return 1;
    }
    std::printf("%s (%s)\n", qPrintable(Out), qPrintable(EncodingName(Editor.Encoding())));
  }
  return 0;
}
