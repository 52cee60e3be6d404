/*
 * Builds what each link command inserts without touching the window: an anchor pair that wraps the
 * selection, or a whole link from the URL dialog that replaces it. The commands read the
 * selection, the window's last link target and the project's e-mail address through
 * TMarkupContext. URL without the dialog and Anchor without a selection use EmptyValueCaretOffset
 * to put the caret between the empty quotes. Relative URL first has the document named, then asks
 * for a project page.
 */
#include "markup/LinkCommands.h"

#include "markup/CommandSteps.h"
#include "markup/LinkTags.h"
#include "markup/MarkupTexts.h"
#include "project/RootDir.h"

namespace vesnor {

namespace {

TMarkupInsert Link(TMarkupContext& context, const QString& address) {
  return TMarkupInsert::Wrap(LinkTags(address, context.CaseStyle()));
}

}  // namespace

QString AnchorName(const QString& selected) {
  QString name;
  for (qsizetype i = 0; i < selected.size(); ++i) {
    // Example: "a <b>big</b> day" gives "a_big_day", because both tags are dropped and both spaces
    // become "_".
    if (selected[i] == '<') {
      // A tag cut off by the selection's end goes as a whole.
      const qsizetype close = selected.indexOf('>', i);
      if (close < 0) break;
      i = close;
      continue;
    }
    name += selected[i] == ' ' ? QChar('_') : selected[i];
  }
  return name;
}

QString LinkedPageEntry(const QString& entry) {
  // Example: "index.htm" gives "index.html", while ".htm" alone has only four characters and stays
  // as it is.
  if (entry.size() > 4 && entry.endsWith(QLatin1String(".htm"))) return entry + 'l';
  return entry;
}

TMarkupInsert URLCommand(TMarkupContext& context) {
  const int caseStyle = context.CaseStyle();
  if (!context.Settings.URLDialog)
    return TMarkupInsert::Wrap(LinkOpening(caseStyle) + QStringLiteral("\">"), LinkClosing(caseStyle),
                               EmptyValueCaretOffset);
  TLinkTarget& target = context.Window.LinkTarget();
  TURLFormLogic form(context.Window.SelText(), target);
  // Cancel inserts nothing and leaves the window's last target as it was. On OK the target is
  // stored, so the next URL dialog in this window starts from it.
  if (!context.Dialogs.URLForm(form)) return {};
  target = form.LinkTarget();
  return TMarkupInsert::Replace(form.Link(caseStyle));
}

TMarkupInsert RelativeURLCommand(TMarkupContext& context) {
  // The link is relative to the document, which needs a name for it.
  if (!NamedIfInProject(context)) return {};
  const std::optional<QString> entry = context.Dialogs.SelectProjectFile(markuptexts::SelectFileForLinking);
  if (!entry) return {};
  return Link(context, LinkToFile(context, context.Project.FullPath(LinkedPageEntry(*entry))));
}

TMarkupInsert AnchorCommand(TMarkupContext& context) {
  const QString closing = LinkClosing(context.CaseStyle());
  if (!context.Window.HasSelection())
    return TMarkupInsert::Wrap(QStringLiteral("<A NAME=\"\">"), closing, EmptyValueCaretOffset);
  return TMarkupInsert::Wrap(
      QStringLiteral("<A NAME=\"") + AnchorName(context.Window.SelText()) + QStringLiteral("\">"), closing);
}

TMarkupInsert EmailCommand(TMarkupContext& context) {
  return Link(context, QStringLiteral("mailto:") + context.Project.Email);
}

TMarkupInsert NewsgroupCommand(TMarkupContext& context) { return Link(context, QStringLiteral("news:")); }

}  // namespace vesnor
