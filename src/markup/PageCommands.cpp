/*
 * Builds what the Image, Body and Basic Structure commands insert, each as a TMarkupInsert that
 * wraps the selection. An empty insert comes back when the user cancels or NamedIfInProject fails.
 * Letter case follows context.CaseStyle() through TagText and ApplyCase. DefaultBodyAttributes
 * supplies the project's colour style and style-image background to the Body Default and Basic
 * Structure commands.
 */
#include "markup/PageCommands.h"

#include "markup/CaretNotation.h"
#include "markup/CommandSteps.h"
#include "markup/FontColorFormLogic.h"
#include "markup/ImageFormLogic.h"
#include "markup/MarkupTexts.h"
#include "platform/Prompter.h"
#include "project/ProjectPaths.h"
#include "project/RootDir.h"

namespace vesnor {

namespace {

const QString BodyOpening = QStringLiteral("<BODY");
const QString BodyClosing = QStringLiteral("</BODY>");

// Drops trailing spaces only; tabs and line ends stay.
QString TrimmedRight(QString text) {
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

// "<BODY>", an empty line, "</BODY>" and "</HTML>", the tags lower case in
// case style 1. attributes: written into the body tag after a space.
QString BodyTail(const QString& attributes, int caseStyle, const QString& lineBreak) {
  // The attributes keep their own letter case, and only the tag text goes through TagText. For
  // example BGCOLOR="#FFFFFF" gives <BODY BGCOLOR="#FFFFFF"> in upper case.
  const QString open = attributes.isEmpty() ? TagText(QStringLiteral("<BODY>"), caseStyle)
                                            : TagText(QStringLiteral("<BODY "), caseStyle) + attributes + '>';
  return open + lineBreak + lineBreak + TagText(BodyClosing, caseStyle) + lineBreak +
         TagText(QStringLiteral("</HTML>"), caseStyle);
}

}  // namespace

QString DefaultBodyAttributes(TMarkupContext& context) {
  const TRootDir& project = context.Project;
  // Trimmed so that no run of spaces comes before the appended " BACKGROUND".
  QString attributes = TrimmedRight(project.ColorStyle);
  const QString document = context.Window.FileName();
  // Without a style image, or for a document without a file name, only the colour style comes
  // back, and it may be empty.
  if (project.ImageStyle.isEmpty() || document.isEmpty()) return attributes;
  attributes += QStringLiteral(" BACKGROUND=\"");
  // Lowering happens before the link is appended. It covers the colour style and the attribute
  // name in both csLowerCase and csTagsUpperAttributesLower, so BGCOLOR="#FFFFFF" BACKGROUND="
  // becomes bgcolor="#ffffff" background=".
  if (context.CaseStyle() != csUpperCase) attributes = attributes.toLower();
  // The link keeps its letter case: a server may tell names apart by it.
  return attributes + context.Project.MakeLink(project.FullPath(project.ImageStyle), document) + '"';
}

TMarkupInsert ImageCommand(TMarkupContext& context) {
  if (!NamedIfInProject(context)) return {};
  const QString image = ChooseImage(context);
  if (image.isEmpty()) return {};
  const QString source = LinkToFile(context, image);
  const std::optional<TImageSize> size = ImageSize(image);
  const int caseStyle = context.CaseStyle();
  // Without the dialog the tag goes in at once, with the caret placed by ImageTagCaretOffset. A
  // size that could not be read stays empty and is handed on as it is.
  if (!context.Settings.ImageDialog)
    return TMarkupInsert::Wrap(ImageTag(source, size, caseStyle), QString(), ImageTagCaretOffset);
  TImageFormLogic form(source, size);
  // A cancelled dialog inserts nothing.
  if (!context.Dialogs.ImageForm(form)) return {};
  return TMarkupInsert::Wrap(form.Tag(caseStyle), QString());
}

TMarkupInsert BodySimpleCommand(TMarkupContext& context) {
  return TMarkupInsert::Wrap(ApplyCase({QStringLiteral("<BODY>"), BodyClosing}, context.CaseStyle()));
}

TMarkupInsert BodyDefaultCommand(TMarkupContext& context) {
  if (!NamedIfInProject(context)) return {};
  TTagPair pair = ApplyCase({BodyOpening, BodyClosing}, context.CaseStyle());
  // With neither style set, the hint is shown and a bare <BODY> still goes in.
  if (context.Project.ColorStyle.isEmpty() && context.Project.ImageStyle.isEmpty()) {
    context.Prompter.MessageDlg(markuptexts::StyleHint, TMsgDlgType::mtInformation, mbOK);
    pair.Open += '>';
  } else {
    pair.Open += ' ' + DefaultBodyAttributes(context) + '>';
  }
  return TMarkupInsert::Wrap(pair);
}

TMarkupInsert BodyBackgroundCommand(TMarkupContext& context) {
  if (!NamedIfInProject(context)) return {};
  const QString image = ChooseImage(context);
  // Cancelled: no unfinished tag goes in.
  if (image.isEmpty()) return {};
  const int caseStyle = context.CaseStyle();
  TTagPair pair = ApplyCase({BodyOpening, BodyClosing}, caseStyle);
  // In a project the opening tag is rebuilt from the upper-case "<BODY", with the attribute in
  // csUpperCase, whatever the case style. The closing tag keeps the case style either way.
  if (context.Window.InProject())
    pair.Open = BodyOpening + BackgroundAttributeText(LinkToFile(context, image), csUpperCase) + '>';
  else
    pair.Open += BackgroundAttributeText(LinkToFile(context, image), caseStyle) + '>';
  return TMarkupInsert::Wrap(pair);
}

TMarkupInsert BasicStructureCommand(TMarkupContext& context) {
  const int caseStyle = context.CaseStyle();
  const QString lineBreak = LineBreak(context.Window.LineEnd());
  // The selection ends up between <TITLE> and </TITLE>.
  TTagPair pair = ApplyCase({QStringLiteral("<HTML>") + lineBreak + QStringLiteral("<HEAD><TITLE>"),
                             QStringLiteral("</TITLE></HEAD>") + lineBreak},
                            caseStyle);
  if (!context.Window.InProject()) {
    // Outside a project the body tag carries no attributes and the title stays as the selection
    // left it.
    pair.Close += BodyTail(QString(), caseStyle, lineBreak);
    return TMarkupInsert::Wrap(pair);
  }
  // The style image is linked from the document, which needs a name for it.
  if (!context.Project.ImageStyle.isEmpty() && !NamedIfInProject(context)) return {};
  // The project's name goes at the start of Close, so it follows the selection inside TITLE. With
  // an empty selection and a project named Shop, the title reads <TITLE>Shop</TITLE>.
  pair.Close = context.Project.Name + pair.Close + BodyTail(DefaultBodyAttributes(context), caseStyle, lineBreak);
  return TMarkupInsert::Wrap(pair);
}

}  // namespace vesnor
