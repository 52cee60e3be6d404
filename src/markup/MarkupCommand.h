#pragma once
// The markup commands of the editor window: what each one inserts. A menu
// item, its shortcut and its toolbar button all run RunMarkupCommand and hand
// the result to the editor window, which applies it to its HTML editor. The
// commands ask the user through the prompter and the markup dialogs, and know
// the window only through TMarkupWindow.

#include "markup/MarkupSettings.h"
#include "markup/TagCase.h"
#include "markup/URLFormLogic.h"
#include "textengine/LineEnd.h"

#include <QString>

#include <optional>

namespace vesnor {

class TExtendedFormLogic;
class TFontColorFormLogic;
class TFormsInputFormLogic;
class THRFormLogic;
class TImageFormLogic;
class TPrompter;
class TRootDir;

enum class TMarkupCommand {
  // Tags with a fixed pair.
  mcHTML,
  mcHead,
  mcTitle,
  mcHeader1,
  mcHeader2,
  mcHeader3,
  mcHeader4,
  mcHeader5,
  mcHeader6,
  mcBold,
  mcItalic,
  mcUnderline,
  mcCenter,
  mcLineBreak,
  mcHorizontalRule,
  mcBlockquote,
  mcTable,
  mcRowWithCell,
  mcCell,
  mcForm,
  mcTextArea,
  mcListbox,
  mcOption,
  mcComment,
  // Font sizes, relative and absolute.
  mcFontSizeMinus2,
  mcFontSizeMinus1,
  mcFontSizePlus1,
  mcFontSizePlus2,
  mcFontSizePlus3,
  mcFontSizePlus4,
  mcFontSize1,
  mcFontSize2,
  mcFontSize3,
  mcFontSize4,
  mcFontSize5,
  mcFontSize6,
  mcFontSize7,
  mcParagraph,
  mcDescription,
  mcKeywords,
  // Lists.
  mcListItem,
  mcBulleted,
  mcNumbered,
  mcDefinition,
  // Links and images.
  mcURL,
  mcRelativeURL,
  mcAnchor,
  mcEmail,
  mcNewsgroup,
  mcImage,
  // Body and page.
  mcBodySimple,
  mcBodyDefault,
  mcBodyBackground,
  mcBasicStructure,
  // Dialogs.
  mcHorizontalRulePlus,
  mcInput,
  mcCharacters,
  mcFontColor,
  mcDocumentColors,
  // The table assistant: its lines go in at the caret whole, past what a
  // TMarkupInsert carries, so its command runs the assistant itself
  // (TableAssistant.h); RunMarkupCommand gives nothing for it.
  mcTableAssistant,
};

// How the editor window applies a command's result.
enum class TInsertKind {
  ikNone,            // cancelled or stopped: nothing changes
  ikWrap,            // WrapSelection(Open, Close, CaretOffset)
  ikReplace,         // SelText = Open
  ikSetBodyTag,      // SetBodyTag(Open)
  ikList,            // InsertList(Ordered)
  ikDefinitionList,  // InsertDefinitionList
  ikRefused,         // nothing changes; the window shows Message (error, OK)
};

struct TMarkupInsert {
  TInsertKind Kind = TInsertKind::ikNone;
  QString Open;  // the opening text, or the whole text
  QString Close;
  int CaretOffset = 0;
  bool Ordered = false;
  QString Message;

  static TMarkupInsert Wrap(const QString& open, const QString& close, int caretOffset = 0);
  static TMarkupInsert Wrap(const TTagPair& pair, int caretOffset = 0) {
    return Wrap(pair.Open, pair.Close, caretOffset);
  }
  // A text that replaces the selection. One that SelText would cut is
  // refused whole rather than inserted cut.
  static TMarkupInsert Replace(const QString& text);
  static TMarkupInsert BodyTag(const QString& tag);
  static TMarkupInsert List(bool ordered);
  static TMarkupInsert DefinitionList();

  bool operator==(const TMarkupInsert&) const = default;
};

// What a command needs of the editor window it runs in.
class TMarkupWindow {
 public:
  virtual ~TMarkupWindow() = default;
  // Full path of the document; empty while it has no name.
  virtual QString FileName() const = 0;
  // The window holds a file of the current project.
  virtual bool InProject() const = 0;
  virtual bool HasSelection() const = 0;
  // The selected text, at most 255 characters.
  virtual QString SelText() const = 0;
  // The document's body start tag and title; empty when it has none.
  virtual QString BodyTag() const = 0;
  virtual QString Title() const = 0;
  // The line end the document inserts.
  virtual TLineEnd LineEnd() const = 0;
  // The link dialog's last target, kept per window.
  virtual TLinkTarget& LinkTarget() = 0;
  // The save-first step: tells the user why and saves; true when the
  // document has a name afterwards.
  virtual bool SaveFirst() = 0;
};

// The dialogs: each shows its logic's fields, lets the user change them, and
// answers true for OK. The special character dialog answers true once a
// character was pressed.
class TMarkupDialogs {
 public:
  virtual ~TMarkupDialogs() = default;
  virtual bool URLForm(TURLFormLogic& form) = 0;
  virtual bool ImageForm(TImageFormLogic& form) = 0;
  virtual bool HRForm(THRFormLogic& form) = 0;
  virtual bool FontColorForm(TFontColorFormLogic& form) = 0;
  virtual bool FormsInputForm(TFormsInputFormLogic& form) = 0;
  virtual bool ExtendedForm(TExtendedFormLogic& form) = 0;
  // The project's page list ("AllHTML") for one choice; nullopt when cancelled.
  virtual std::optional<QString> SelectProjectFile(const QString& caption) = 0;
};

struct TMarkupContext {
  const TMarkupSettings& Settings;
  TRootDir& Project;
  TPrompter& Prompter;
  TMarkupDialogs& Dialogs;
  TMarkupWindow& Window;
  // The main window's last font colour, six hexadecimal digits blue first;
  // the font colour command keeps its choice here.
  QString& FontColorText;
  // The main window's save-first message, which the colour dialog's Image
  // tab shows as an error.
  const QString& SaveFirstMessage;

  int CaseStyle() const { return Settings.CaseStyle; }
};

TMarkupInsert RunMarkupCommand(TMarkupCommand command, TMarkupContext& context);

}  // namespace vesnor
