/*
 * Turns the assistant dialogs into markup insertions. Each command fills a form-logic object and
 * runs its dialog through the context. On OK it returns a replacement, a wrap or a new body tag; a
 * cancelled dialog returns an empty insertion. The two colour commands first run BodyTagSound.
 * FontColorCommand keeps the chosen colour in the context, blue first, so its next call opens with
 * it.
 */
#include "markup/AssistantCommands.h"

#include "markup/ColorText.h"
#include "markup/CommandSteps.h"
#include "markup/ExtendedFormLogic.h"
#include "markup/FontColorFormLogic.h"
#include "markup/FormsInputFormLogic.h"
#include "markup/HRFormLogic.h"
#include "markup/MarkupTexts.h"
#include "platform/Prompter.h"

namespace vesnor {

namespace {

// The colour dialog's Image tab: the background attribute for the chosen
// image, linked as the image command links it.
std::optional<QString> ChooseBackground(TMarkupContext& context) {
  // A project document without a file name has no place to link from, so the Image tab reports the
  // error and asks for no image; unlike NamedIfInProject, no save is offered here.
  if (context.Window.InProject() && context.Window.FileName().isEmpty()) {
    context.Prompter.MessageDlg(context.SaveFirstMessage, TMsgDlgType::mtError, mbOK);
    return std::nullopt;
  }
  const QString image = ChooseImage(context);
  if (image.isEmpty()) return std::nullopt;
  return BackgroundAttributeText(LinkToFile(context, image), context.CaseStyle());
}

}  // namespace

bool BodyTagSound(TMarkupContext& context) {
  const QString tag = context.Window.BodyTag();
  if (tag.isEmpty() || CheckBodyTag(tag, context.Prompter)) return true;
  context.Prompter.MessageDlg(markuptexts::BodyTagError, TMsgDlgType::mtError, mbOK);
  return false;
}

TMarkupInsert HorizontalRulePlusCommand(TMarkupContext& context) {
  THRFormLogic form;
  if (!context.Dialogs.HRForm(form)) return {};
  return TMarkupInsert::Replace(form.Tag(context.CaseStyle()));
}

TMarkupInsert InputCommand(TMarkupContext& context) {
  TFormsInputFormLogic form;
  if (!context.Dialogs.FormsInputForm(form)) return {};
  // The input tag goes in with an empty closing text.
  return TMarkupInsert::Wrap(form.Tag(), QString());
}

TMarkupInsert CharactersCommand(TMarkupContext& context) {
  TExtendedFormLogic form;
  // An empty entity means no character button chose one, so nothing is inserted even when the
  // dialog returned OK.
  if (!context.Dialogs.ExtendedForm(form) || form.Entity.isEmpty()) return {};
  return TMarkupInsert::Replace(form.Result());
}

TMarkupInsert FontColorCommand(TMarkupContext& context) {
  if (!BodyTagSound(context)) return {};
  TFontColorFormLogic form = TFontColorFormLogic::ForFontColor(context.FontColorText);
  if (!context.Dialogs.FontColorForm(form)) return {};
  context.FontColorText = form.FontColorText();
  const int caseStyle = context.CaseStyle();
  // The colour is kept blue first; HTML writes it red first.
  return TMarkupInsert::Wrap(
      ApplyCase({QStringLiteral("<FONT ") + AttributeText(QStringLiteral("COLOR"), caseStyle) + QStringLiteral("=\"#") +
                     HtmlColorOrder(context.FontColorText) + QStringLiteral("\">"),
                 QStringLiteral("</FONT>")},
                caseStyle));
}

TMarkupInsert DocumentColorsCommand(TMarkupContext& context) {
  if (!BodyTagSound(context)) return {};
  const TMarkupWindow& window = context.Window;
  TFontColorFormLogic form = TFontColorFormLogic::ForDocument(window.BodyTag(), window.Title(), window.FileName());
  // The chooser holds the context by reference and lives in the local form, so it is only called
  // while the dialog runs inside this call.
  form.BackgroundChooser = [&context] { return ChooseBackground(context); };
  if (!context.Dialogs.FontColorForm(form)) return {};
  return TMarkupInsert::BodyTag(form.BodyTagText(context.CaseStyle()));
}

}  // namespace vesnor
