#pragma once
// What the main window needs of an editor window. The editor window class
// implements this on the widget it places in the frame's MDI area; the frame
// creates it through a TChildFactory, adds and numbers its tab, and removes
// the tab (renumbering the others) when the window is destroyed. The window
// itself renames its tab (TFrameForm::RenameTab) when its caption changes.

#include "platform/Prompter.h"

#include <QList>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace vesnor {

class TFrameForm;

// The commands the toolbar buttons run on the active editor window.
enum class TToolCommand {
  tcCut, tcCopy, tcPaste, tcRemoveTags, tcTest, tcUpload,
  tcAddFile, tcNewProjectFile, tcOpenProjectFile, tcSave,
  tcBold, tcItalic, tcUnderline, tcCenter,
  tcHeader1, tcHeader2, tcHeader3, tcHeader4,
  tcFontMinus2, tcFontMinus1, tcFontPlus1, tcFontPlus2, tcFontPlus3, tcFontPlus4,
  tcForm, tcInputField, tcTextArea, tcListBox, tcOption,
  tcTable, tcTableRow, tcTableCell,
  tcNumberedList, tcBulletedList, tcListItem, tcDefinitionList,
  tcLineBreak, tcParagraph, tcRule,
  tcAnchor, tcEmail, tcNewsgroup, tcURL, tcRelativeURL, tcImage,
};

class TChildWindow {
 public:
  virtual ~TChildWindow() = default;

  // The widget shown inside the MDI sub-window; its title is the caption.
  virtual QWidget* Widget() = 0;
  // Full path of the document, empty for a new one.
  virtual QString FileName() const = 0;
  // 1 when the document belongs to the current project, else 0.
  virtual int Tag() const = 0;

  // Loads a file; false (after telling the user) when it cannot be loaded.
  virtual bool Open(const QString& fileName) = 0;
  // Names a document that is not on disk yet: the window stays empty and its
  // first save creates the file.
  virtual void NameNewFile(const QString& fileName) = 0;
  virtual void RunCommand(TToolCommand command) = 0;
  // Wraps the selection in the pair (or inserts it at the caret, then moves
  // the caret by caretOffset past the opening text), as written.
  virtual void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) = 0;
  // Replaces the selection (or inserts at the caret); the caret ends after it.
  virtual void InsertText(const QString& text) = 0;
  virtual void ToggleInsertMode() = 0;

  virtual void ApplyUndoLevel(int undoLevel) = 0;
  virtual void ApplyCaseStyle(int caseStyle) = 0;
  virtual void ApplyEditorFont(const TFontSpec& font) = 0;

  // The window's menus, merged into the frame's menu bar while it is active
  // (the frame's Window and Help menus follow them); none: the frame's own.
  virtual QList<QMenu*> MergedMenus() { return {}; }
  // The window became the active one: it reports its state to the status panel.
  virtual void Activated() {}
  // Whether a toolbar command does anything in this window yet.
  virtual bool CommandAvailable(TToolCommand) const { return true; }
  // Before the program ends: whether the window may go (it may ask to save).
  // Windows closed for the program's end do not ask again.
  virtual bool CloseQuery() { return true; }
};

// Creates an editor window for the frame; tag 1 for a project window.
// The window is not shown yet.
using TChildFactory = std::function<TChildWindow*(TFrameForm& frame, int tag)>;

}  // namespace vesnor
