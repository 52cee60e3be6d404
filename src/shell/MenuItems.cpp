/*
 * Holds the two constant tables that menus are built from: the menus in menu bar order, and every
 * menu item in menu order. Each item names its menu, the windows it appears in, its object name,
 * caption, shortcut text, command and flags. A builder picks the rows whose Windows mask contains
 * the window it builds, so one table serves both windows. The same Name can appear twice with
 * masks that do not overlap when the two windows need different captions or commands. MenuDefs and
 * MenuItemDefs hand out views of these tables, which live for the whole program.
 */
#include "shell/MenuItems.h"

#include <array>

namespace vesnor {

namespace {

using enum TCommand;
using M = TMenuId;

// Name is the object name and Title the bar caption, with & before the access key; the popup has
// an empty title because it never sits on the bar. The Hint menu's Name "Hint1" is the name the
// Help menu's submenu row refers to.
constexpr auto Menus = std::to_array<TMenuDef>({
    {M::mnFile, "File1", "&File", mwBoth},
    {M::mnEdit, "Edit1", "&Edit", mwEditor},
    {M::mnSearch, "Search1", "&Search", mwBoth},
    {M::mnOptions, "Options1", "&Options", mwBoth},
    {M::mnWindow, "Window1", "&Window", mwFrame},
    {M::mnHelp, "Help1", "&Help", mwFrame},
    {M::mnHint, "Hint1", "&Hint", mwFrame},
    {M::mnPopup, "MemoPopUp", "", mwEditor},
});

// A separator has no caption, shortcut or command. The mask defaults to both windows; separators
// in a menu whose items belong to one window pass that window's mask instead.
constexpr TMenuItemDef Separator(M menu, unsigned windows = mwBoth) {
  return {menu, windows, "", "", "", std::nullopt, mfSeparator};
}

// Rows of one menu stand together in display order. RemoveFile1, Find1 and Replace1 each appear
// twice with masks that do not overlap: the main window's row differs from the editor's in access
// key or in the command it runs, so each window takes one row of each pair. The popup's Cut2,
// Copy2 and Paste2 reuse the Edit commands under their own names and with no shortcut text.
constexpr auto Items = std::to_array<TMenuItemDef>({
    {M::mnFile, mwBoth, "SelectProject1", "Project &Manager...", "", cmSelectProject},
    Separator(M::mnFile),
    {M::mnFile, mwBoth, "NewProjectFile1", "&New Project File", "Ctrl+N", cmNewProjectFile, mfProjectItem},
    {M::mnFile, mwBoth, "SelectProjectFile1", "&Open Project File...", "Ctrl+O", cmOpenProjectFile, mfProjectItem},
    {M::mnFile, mwBoth, "AddFile1", "A&dd File...", "", cmAddFile, mfProjectItem},
    {M::mnFile, mwFrame, "RemoveFile1", "&Remove File...", "", cmRemoveFile, mfProjectItem},
    {M::mnFile, mwEditor, "RemoveFile1", "Re&move File...", "", cmRemoveFile, mfProjectItem},
    Separator(M::mnFile),
    {M::mnFile, mwBoth, "NewFile1", "Ne&w File", "", cmNewFile},
    {M::mnFile, mwBoth, "OpenFile1", "O&pen File...", "", cmOpenFile},
    {M::mnFile, mwEditor, "InsertFile1", "&Insert File...", "", cmInsertFile},
    {M::mnFile, mwEditor, "SaveFile1", "&Save File", "Ctrl+S", cmSave},
    {M::mnFile, mwEditor, "SaveFileAs1", "Save File &As...", "", cmSaveAs},
    {M::mnFile, mwEditor, "CloseFile1", "&Close File", "", cmCloseFile},
    {M::mnFile, mwEditor, "CloseAllFiles1", "C&lose All Files", "", cmCloseAllFiles, mfHidden},
    Separator(M::mnFile),
    {M::mnFile, mwEditor, "Test1", "&Test", "Ctrl+T", cmTest},
    {M::mnFile, mwBoth, "Upload1", "&Upload...", "", cmUpload},
    {M::mnFile, mwEditor, "PrintSetup1", "Prin&t Setup...", "", cmPrintSetup, mfHidden},
    {M::mnFile, mwEditor, "Print1", "&Print", "", cmPrint, mfHidden},
    Separator(M::mnFile),
    {M::mnFile, mwBoth, "Exit1", "E&xit", "", cmExit},

    {M::mnEdit, mwEditor, "Undo1", "&Undo", "Ctrl+Z", cmUndo},
    {M::mnEdit, mwEditor, "Redo1", "Re&do", "", cmRedo},
    Separator(M::mnEdit, mwEditor),
    {M::mnEdit, mwEditor, "Cut1", "Cu&t", "Ctrl+X", cmCut},
    {M::mnEdit, mwEditor, "Copy1", "&Copy", "Ctrl+C", cmCopy},
    {M::mnEdit, mwEditor, "Paste1", "&Paste", "Ctrl+V", cmPaste},
    {M::mnEdit, mwEditor, "Delete1", "De&lete", "", cmDelete, mfHidden},
    Separator(M::mnEdit, mwEditor),
    {M::mnEdit, mwEditor, "FlipCapitals1", "&Flip Capitals", "", cmFlipCapitals},
    {M::mnEdit, mwEditor, "RemoveTags1", "&Remove Tags", "", cmRemoveTags},
    {M::mnEdit, mwEditor, "SelectAll1", "Select &All", "", cmSelectAll},

    // The main window's Find and Replace search the whole project.
    {M::mnSearch, mwFrame, "Find1", "&Find", "Ctrl+F", cmProjectFind},
    {M::mnSearch, mwEditor, "Find1", "&Find", "Ctrl+F", cmFind},
    {M::mnSearch, mwEditor, "FindNext1", "Find &Next", "F3", cmFindNext},
    {M::mnSearch, mwFrame, "Replace1", "&Replace", "Ctrl+R", cmProjectReplace},
    {M::mnSearch, mwEditor, "Replace1", "&Replace", "Ctrl+R", cmReplace},
    Separator(M::mnSearch, mwEditor),
    {M::mnSearch, mwEditor, "GotoLine1", "&Goto Line", "", cmGotoLine},
    {M::mnSearch, mwEditor, "WordWeb1", "Thesaurus", "F7", cmThesaurus},

    {M::mnOptions, mwBoth, "FileAssembly1", "File &Assembly", "F4", cmFileAssembly},
    Separator(M::mnOptions),
    {M::mnOptions, mwBoth, "Browsers1", "&Browsers...", "", cmBrowsers},
    {M::mnOptions, mwBoth, "Editor1", "&Editor...", "", cmEditorSettings},
    {M::mnOptions, mwEditor, "Font1", "&Font...", "", cmFont},
    Separator(M::mnOptions, mwEditor),
    {M::mnOptions, mwEditor, "URLDialog1", "&URL Dialog", "", cmURLDialog, mfCheckable},
    {M::mnOptions, mwEditor, "ImageDialog1", "&Image Dialog", "", cmImageDialog, mfCheckable},
    {M::mnOptions, mwEditor, "WordWrap1", "&WordWrap", "", cmWordWrap, mfCheckable},
    {M::mnOptions, mwEditor, "RetainOpenFiles1", "&Retain Open Files", "", cmRetainOpenFiles, mfCheckable},

    {M::mnWindow, mwFrame, "Tile1", "&Tile", "", cmTile},
    {M::mnWindow, mwFrame, "Cascade1", "&Cascade", "", cmCascade},
    {M::mnWindow, mwFrame, "ArrangeIcons1", "&Arrange Icons", "", cmArrangeIcons},

    {M::mnHelp, mwFrame, "Index1", "&Index", "", cmHelpIndex},
    {M::mnHelp, mwFrame, "Hint1", "", "", std::nullopt, mfSubmenu},
    {M::mnHint, mwFrame, "American1", "&American", "", cmHintAmerican},
    {M::mnHint, mwFrame, "English1", "&English", "", cmHintEnglish},
    {M::mnHint, mwFrame, "Dutch1", "&Nederlands", "", cmHintDutch},
    Separator(M::mnHelp, mwFrame),
    {M::mnHelp, mwFrame, "About1", "&About", "", cmAbout},

    {M::mnPopup, mwEditor, "Cut2", "Cu&t", "", cmCut},
    {M::mnPopup, mwEditor, "Copy2", "&Copy", "", cmCopy},
    {M::mnPopup, mwEditor, "Paste2", "&Paste", "", cmPaste},
    Separator(M::mnPopup, mwEditor),
    {M::mnPopup, mwEditor, "Save1", "Save", "", cmSave},
    {M::mnPopup, mwEditor, "GetURL", "Get URL", "", cmGetURL},
});

}  // namespace

// Both views cover static arrays, so they stay valid for the whole program.
std::span<const TMenuDef> MenuDefs() { return Menus; }

std::span<const TMenuItemDef> MenuItemDefs() { return Items; }

}  // namespace vesnor
