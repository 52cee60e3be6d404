#pragma once
// Every command of the main window, the editor windows and the toolbar,
// once. The command table (CommandTable.h) gives each its handler and the
// condition that enables it; menu items and toolbar buttons name it.

namespace vesnor {

enum class TCommand : int {
  // File
  cmSelectProject,
  cmNewProjectFile,
  cmOpenProjectFile,
  cmAddFile,
  cmRemoveFile,
  cmNewFile,
  cmOpenFile,
  cmInsertFile,
  cmSave,
  cmSaveFile,
  cmSaveAs,
  cmCloseFile,
  cmCloseAllFiles,
  cmTest,
  cmUpload,
  cmPrintSetup,
  cmPrint,
  cmExit,
  // Edit
  cmUndo,
  cmRedo,
  cmCut,
  cmCopy,
  cmPaste,
  cmDelete,
  cmFlipCapitals,
  cmRemoveTags,
  cmSelectAll,
  // Search: the editor window's, then the main window's over the whole project
  cmFind,
  cmFindNext,
  cmReplace,
  cmProjectFind,
  cmProjectReplace,
  cmGotoLine,
  cmThesaurus,
  // The replace section's buttons
  cmReplaceSectionReplace,
  cmReplaceSectionSkip,
  cmReplaceSectionAll,
  cmReplaceSectionAbort,
  // Options
  cmFileAssembly,
  cmBrowsers,
  cmEditorSettings,
  cmFont,
  cmURLDialog,
  cmImageDialog,
  cmWordWrap,
  cmRetainOpenFiles,
  // Window and Help
  cmTile,
  cmCascade,
  cmArrangeIcons,
  cmHelpIndex,
  cmHintAmerican,
  cmHintEnglish,
  cmHintDutch,
  cmAbout,
  // The editor's popup menu
  cmGetURL,
  // The user section of the toolbar
  cmUserButton1,
  cmUserButton2,
  cmUserButton3,
  cmUserButton4,
  cmUserTagbar,
  // The markup commands follow from here, in the order of TMarkupCommand
  // (markup/MarkupCommand.h): MarkupCommandId turns one into its command.
  cmMarkup = 1000,
};

}  // namespace vesnor
