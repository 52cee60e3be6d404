/*
 * Turns a markup command into a TMarkupInsert, which describes a change that the editor window
 * applies later. RunMarkupCommand tries the fixed, font-size and meta pair tables first. Only
 * after those does it switch to the commands that read the context or show dialogs. The static
 * factories fill only the fields their kind uses.
 */
#include "markup/MarkupCommand.h"

#include "markup/AssistantCommands.h"
#include "markup/LinkCommands.h"
#include "markup/MarkupTexts.h"
#include "markup/PageCommands.h"
#include "markup/TagCommands.h"
#include "project/RootDir.h"

namespace vesnor {

namespace {

// Every factory starts here, so unused fields keep their defaults and equal results compare equal
// with operator==.
TMarkupInsert Insert(TInsertKind kind, const QString& text = {}) {
  TMarkupInsert insert;
  insert.Kind = kind;
  insert.Open = text;
  return insert;
}

}  // namespace

TMarkupInsert TMarkupInsert::Wrap(const QString& open, const QString& close, int caretOffset) {
  TMarkupInsert insert = Insert(TInsertKind::ikWrap, open);
  insert.Close = close;
  insert.CaretOffset = caretOffset;
  return insert;
}

TMarkupInsert TMarkupInsert::Replace(const QString& text) {
  // Example: a text exactly MaxSelText long goes in whole. A text one character longer is refused,
  // with a message built from its length.
  if (text.size() <= markuptexts::MaxSelText) return Insert(TInsertKind::ikReplace, text);
  TMarkupInsert refused = Insert(TInsertKind::ikRefused);
  refused.Message = markuptexts::TooLongToInsert(text.size());
  return refused;
}

TMarkupInsert TMarkupInsert::BodyTag(const QString& tag) { return Insert(TInsertKind::ikSetBodyTag, tag); }

TMarkupInsert TMarkupInsert::List(bool ordered) {
  TMarkupInsert insert = Insert(TInsertKind::ikList);
  insert.Ordered = ordered;
  return insert;
}

TMarkupInsert TMarkupInsert::DefinitionList() { return Insert(TInsertKind::ikDefinitionList); }

TMarkupInsert RunMarkupCommand(TMarkupCommand command, TMarkupContext& context) {
  using enum TMarkupCommand;
  const TMarkupSettings& settings = context.Settings;
  // A command that any pair table matches is wrapped at once and never reaches the switch.
  if (const std::optional<TTagPair> pair = FixedPair(command, settings, context.Project.Email))
    return TMarkupInsert::Wrap(*pair);
  if (const std::optional<TTagPair> pair = FontSizePair(command, settings.CaseStyle)) return TMarkupInsert::Wrap(*pair);
  if (const std::optional<TTagPair> pair = MetaPair(command, settings.CaseStyle)) return TMarkupInsert::Wrap(*pair);
  switch (command) {
    case mcParagraph:
      // The paragraph pair also takes the document's line end from the window.
      return TMarkupInsert::Wrap(ParagraphPair(settings, context.Window.LineEnd()));
    case mcListItem:
      // A list item replaces the selection, so it passes through Replace's length check.
      return TMarkupInsert::Replace(ListItemText);
    case mcBulleted:
      return TMarkupInsert::List(false);
    case mcNumbered:
      return TMarkupInsert::List(true);
    case mcDefinition:
      return TMarkupInsert::DefinitionList();
    case mcURL:
      return URLCommand(context);
    case mcRelativeURL:
      return RelativeURLCommand(context);
    case mcAnchor:
      return AnchorCommand(context);
    case mcEmail:
      return EmailCommand(context);
    case mcNewsgroup:
      return NewsgroupCommand(context);
    case mcImage:
      return ImageCommand(context);
    case mcBodySimple:
      return BodySimpleCommand(context);
    case mcBodyDefault:
      return BodyDefaultCommand(context);
    case mcBodyBackground:
      return BodyBackgroundCommand(context);
    case mcBasicStructure:
      return BasicStructureCommand(context);
    case mcHorizontalRulePlus:
      return HorizontalRulePlusCommand(context);
    case mcInput:
      return InputCommand(context);
    case mcCharacters:
      return CharactersCommand(context);
    case mcFontColor:
      return FontColorCommand(context);
    case mcDocumentColors:
      return DocumentColorsCommand(context);
    // A command that no table and no case handles gives the default insert, ikNone, which changes
    // nothing.
    default:
      return {};
  }
}

}  // namespace vesnor
