#pragma once
// An editor window as the main window, its commands and the dialogs see it:
// one document with its name, its text and its caret. The editor window
// class implements it on the widget it places in the frame's MDI area.

#include "editor/Commands.h"
#include "editor/EditorAids.h"
#include "editor/EditorState.h"
#include "editor/TextEncoding.h"
#include "platform/Prompter.h"
#include "textengine/FindOptions.h"
#include "textengine/LineEnd.h"

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <string>

class QMenu;
class QWidget;

namespace vesnor {

class TChildWindow {
 public:
  virtual ~TChildWindow() = default;

  // The widget shown inside the MDI sub-window; its title is the caption.
  virtual QWidget* Widget() = 0;

  // ---- the document
  // Full path of the document, empty for a new one.
  virtual QString FileName() const = 0;
  // 1 when the document belongs to the current project, else 0.
  virtual int Tag() const = 0;
  // The editor control's state bits (EditorState): selection, modified ...
  virtual std::uint16_t EditorState() const = 0;
  // The line end the document inserts (CR LF; LF in a document of LF lines).
  virtual TLineEnd LineEnd() const = 0;
  // How the document's bytes are read: what typed and searched text becomes.
  virtual TTextEncoding Encoding() const { return TTextEncoding::teWindows1252; }
  // The selected text, at most 255 characters; empty without a selection.
  virtual QString SelText() const = 0;
  // The document's body start tag and title; empty when it has none.
  virtual QString BodyTag() const = 0;
  virtual void SetBodyTag(const QString& tag) = 0;
  virtual QString Title() const = 0;
  // The caret's line counted from 0; -1 while the control cannot tell yet.
  virtual int CaretLine() const = 0;
  // Moves the caret to the start of line (counted from 1).
  virtual void GotoLine(int line) = 0;

  // Loads a file; false (after telling the user) when it cannot be loaded.
  virtual bool Open(const QString& fileName) = 0;
  // Names a document that is not on disk yet: the window stays empty and its
  // first save creates the file.
  virtual void NameNewFile(const QString& fileName) = 0;
  // Save: true when the document was written (a failure has been reported).
  virtual bool Save() = 0;

  // ---- changing the text
  // Runs one of the window's own commands (the command table says which).
  virtual void RunCommand(TCommand command) = 0;
  // Wraps the selection in the pair (or inserts it at the caret, then moves
  // the caret by caretOffset past the opening text), as written.
  virtual void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) = 0;
  // Replaces the selection (or inserts at the caret); the caret ends after it.
  virtual void InsertText(const QString& text) = 0;
  // Inserts the text whole at the caret: a selection is dropped, its text
  // kept; the caret ends after the text.
  virtual void InsertAtCaret(const QString& text) = 0;
  // Every selected line becomes an item of a numbered (ordered) or bulleted
  // list; without a selection an empty list goes in at the caret.
  virtual void InsertList(bool ordered) = 0;
  // The selection's first line becomes the term, the rest its definition;
  // without a selection an empty definition list goes in at the caret.
  virtual void InsertDefinitionList() = 0;
  virtual void ToggleInsertMode() = 0;
  virtual bool WordWrap() const = 0;

  // ---- search and replace in this document (exact bytes, not decoded again)
  // Removes the selection and puts the caret at the start of the text.
  virtual void StartAtTop() = 0;
  // Searches text from the caret and selects the occurrence found; with
  // foReplace a selection of exactly text is first replaced by replacement.
  virtual bool Search(const std::string& text, TFindOptions options, const std::string& replacement) = 0;
  // Replaces every occurrence from the caret as one undo step; how many.
  virtual std::int32_t ReplaceAll(const std::string& text, TFindOptions options, const std::string& replacement) = 0;
  // The caret's row on the screen (global coordinates, one line high), which
  // a search dialog keeps clear of after a search.
  virtual QRect CaretRect() const = 0;

  virtual void ApplyUndoLevel(int undoLevel) = 0;
  virtual void ApplyCaseStyle(int caseStyle) = 0;
  virtual void ApplyEditorFont(const TFontSpec& font) = 0;
  // Colouring, closing tags and indentation as the editor settings say.
  virtual void ApplyEditorAids(const TEditorAids& aids) { (void)aids; }

  // The window's menus, merged into the frame's menu bar while it is active
  // (the frame's Window and Help menus follow them); none: the frame's own.
  virtual QList<QMenu*> MergedMenus() { return {}; }
  // The window became the active one: it reports its state to the status panel.
  virtual void Activated() {}
  // Before the program ends: whether the window may go (it may ask to save).
  // Windows closed for the program's end do not ask again.
  virtual bool CloseQuery() { return true; }
};

}  // namespace vesnor
