/*
 * Lists the main window's toolbar buttons as one constant table in toolbar order, which
 * ToolButtonDefs hands out as a view. Each row gives the object name, tooltip, caption, section
 * and command. It may also give an icon theme name, a caption style and whether a separator comes
 * before it. Rows that leave these out get no icon, plain style and no separator. Markup buttons
 * get their command ids through Markup, so their rows name only the markup command.
 */
#include "shell/ToolbarButtons.h"

#include "shell/FrameCommands.h"

namespace vesnor {

namespace {

using S = TToolSection;
using C = TCaptionStyle;
using enum TCommand;
using enum TMarkupCommand;

// Lets a markup row name a markup command while the row's field stays a TCommand; being constexpr,
// it keeps the whole table buildable at compile time.
constexpr TCommand Markup(TMarkupCommand command) { return MarkupCommandId(command); }

// Where the table gives no caption, a short label stands in for a glyph. The
// standard actions show the desktop's pictures (with the caption as their
// name); every other button is a compact text button.
constexpr TToolButtonDef Defs[] = {
    {"CutButton", "Cut", "Cut", S::tsEdit, cmCut, "edit-cut"},
    {"CopyButton", "Copy", "Copy", S::tsEdit, cmCopy, "edit-copy"},
    {"PasteButton", "Paste", "Paste", S::tsEdit, cmPaste, "edit-paste"},
    {"EraseButton", "Remove tags", "<x>", S::tsEdit, cmRemoveTags, "edit-clear"},
    {"TestButton", "Test", "Test", S::tsEdit, cmTest, "web-browser", C::csPlain, true},
    {"FTPButton", "Upload", "FTP", S::tsEdit, cmUpload, "document-send"},
    {"FileButton1", "Add file to project", "Add", S::tsEdit, cmAddFile, "list-add", C::csPlain, true},
    {"FileButton2", "New project file", "New", S::tsEdit, cmNewProjectFile, "document-new"},
    {"FileButton3", "Open project file", "Open", S::tsEdit, cmOpenProjectFile, "document-open"},
    {"FileButton4", "Save file", "Save", S::tsEdit, cmSaveFile, "document-save"},
    {"StyleButton1", "Bold", "B", S::tsTag, Markup(mcBold), nullptr, C::csBold},
    {"StyleButton2", "Italic", "I", S::tsTag, Markup(mcItalic), nullptr, C::csItalic},
    {"StyleButton3", "Underline", "U", S::tsTag, Markup(mcUnderline), nullptr, C::csUnderline},
    {"StyleButton4", "Center", "Ctr", S::tsTag, Markup(mcCenter)},
    {"H1Button", "Header 1", "H1", S::tsTag, Markup(mcHeader1), nullptr, C::csPlain, true},
    {"H2Button", "Header 2", "H2", S::tsTag, Markup(mcHeader2)},
    {"H3Button", "Header 3", "H3", S::tsTag, Markup(mcHeader3)},
    {"H4Button", "Header 4", "H4", S::tsTag, Markup(mcHeader4)},
    {"F1Button", "-2", "-2", S::tsTag, Markup(mcFontSizeMinus2), nullptr, C::csPlain, true},
    {"F2Button", "-1", "-1", S::tsTag, Markup(mcFontSizeMinus1)},
    {"F4Button", "+1", "+1", S::tsTag, Markup(mcFontSizePlus1)},
    {"F5Button", "+2", "+2", S::tsTag, Markup(mcFontSizePlus2)},
    {"F6Button", "+3", "+3", S::tsTag, Markup(mcFontSizePlus3)},
    {"F7Button", "+4", "+4", S::tsTag, Markup(mcFontSizePlus4)},
    {"ParagraphButton1", "Line break", "&LB", S::tsTag, Markup(mcLineBreak), nullptr, C::csPlain, true},
    {"ParagraphButton2", "Paragraph", "P", S::tsTag, Markup(mcParagraph)},
    {"ParagraphButton3", "Horizontal rule", "HR", S::tsTag, Markup(mcHorizontalRule)},
    {"LinkButton1", "Name", "Name", S::tsLink, Markup(mcAnchor)},
    {"LinkButton2", "Mail me!", "@", S::tsLink, Markup(mcEmail)},
    {"LinkButton3", "Newsgroup", "News", S::tsLink, Markup(mcNewsgroup)},
    {"LinkButton4", "URL", "URL", S::tsLink, Markup(mcURL)},
    {"LinkButton5", "Local link", "Local", S::tsLink, Markup(mcRelativeURL)},
    {"LinkButton6", "Image", "Img", S::tsLink, Markup(mcImage)},
    {"FormButton1", "Form", "Form", S::tsLink, Markup(mcForm), nullptr, C::csPlain, true},
    {"FormButton2", "Input field", "Input", S::tsLink, Markup(mcInput)},
    {"FormButton3", "Text", "Text", S::tsLink, Markup(mcTextArea)},
    {"FormButton4", "Selection", "Sel", S::tsLink, Markup(mcListbox)},
    {"FormButton5", "Option (part of selection)", "Opt", S::tsLink, Markup(mcOption)},
    {"TableButton1", "Table", "Tbl", S::tsLink, Markup(mcTable), nullptr, C::csPlain, true},
    {"TableButton2", "Table row with cell", "TR", S::tsLink, Markup(mcRowWithCell)},
    {"TableButton3", "Table cell", "TD", S::tsLink, Markup(mcCell)},
    {"ListButton1", "Numbered list", "OL", S::tsLink, Markup(mcNumbered), nullptr, C::csPlain, true},
    {"ListButton2", "Bulleted list", "UL", S::tsLink, Markup(mcBulleted)},
    {"ListButton3", "List item", "LI", S::tsLink, Markup(mcListItem)},
    {"ListButton4", "Definition list", "DL", S::tsLink, Markup(mcDefinition)},
    // Hints of the user buttons come from the settings.
    {"UserButton1", "", "U1", S::tsUser, cmUserButton1},
    {"UserButton2", "", "U2", S::tsUser, cmUserButton2},
    {"UserButton3", "", "U3", S::tsUser, cmUserButton3},
    {"UserButton4", "", "U4", S::tsUser, cmUserButton4},
    {"UserDefButton", "User defined tagbar", "User", S::tsUser, cmUserTagbar, nullptr, C::csPlain, true},
    // Replacing with confirmation: shown while a prompted replace waits.
    {"ReplaceButton", "Replace this occurrence (Alt+R)", "&Replace", S::tsReplace, cmReplaceSectionReplace},
    {"SkipButton", "Leave this occurrence and find the next", "&Skip", S::tsReplace, cmReplaceSectionSkip},
    {"AllButton", "Replace every occurrence", "&All", S::tsReplace, cmReplaceSectionAll},
    {"AbortButton", "Stop replacing", "A&bort", S::tsReplace, cmReplaceSectionAbort},
};

}  // namespace

// The view covers the whole array in declared order. Within a section, a row with StartsGroup set
// opens a new group: H1Button follows the four style buttons, and F1Button follows the headers.
// Captions such as &LB, &Replace and A&bort put & before an access key letter, the same way the
// menu titles do, and the Replace hint names Alt+R to match.
std::span<const TToolButtonDef> ToolButtonDefs() { return Defs; }

}  // namespace vesnor
