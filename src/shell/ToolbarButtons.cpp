#include "shell/ToolbarButtons.h"

namespace vesnor {

namespace {

using S = TToolSection;
using C = TToolCommand;

// Where the table gives no caption, a short label stands in for a glyph.
constexpr TToolButtonDef Defs[] = {
    {"CutButton", "Cut", "Cut", S::tsEdit, C::tcCut},
    {"CopyButton", "Copy", "Copy", S::tsEdit, C::tcCopy},
    {"PasteButton", "Paste", "Paste", S::tsEdit, C::tcPaste},
    {"EraseButton", "Remove tags", "<x>", S::tsEdit, C::tcRemoveTags},
    {"TestButton", "Test", "Test", S::tsEdit, C::tcTest},
    {"FTPButton", "Upload", "FTP", S::tsEdit, C::tcUpload},
    {"FileButton1", "Add file to project", "Add", S::tsEdit, C::tcAddFile},
    {"FileButton2", "New project file", "New", S::tsEdit, C::tcNewProjectFile},
    {"FileButton3", "Open project file", "Open", S::tsEdit, C::tcOpenProjectFile},
    {"FileButton4", "Save file", "Save", S::tsEdit, C::tcSave},
    {"StyleButton1", "Bold", "B", S::tsTag, C::tcBold},
    {"StyleButton2", "Italic", "I", S::tsTag, C::tcItalic},
    {"StyleButton3", "Underline", "U", S::tsTag, C::tcUnderline},
    {"StyleButton4", "Center", "Ctr", S::tsTag, C::tcCenter},
    {"H1Button", "Header 1", "H1", S::tsTag, C::tcHeader1},
    {"H2Button", "Header 2", "H2", S::tsTag, C::tcHeader2},
    {"H3Button", "Header 3", "H3", S::tsTag, C::tcHeader3},
    {"H4Button", "Header 4", "H4", S::tsTag, C::tcHeader4},
    {"F1Button", "-2", "-2", S::tsTag, C::tcFontMinus2},
    {"F2Button", "-1", "-1", S::tsTag, C::tcFontMinus1},
    {"F4Button", "+1", "+1", S::tsTag, C::tcFontPlus1},
    {"F5Button", "+2", "+2", S::tsTag, C::tcFontPlus2},
    {"F6Button", "+3", "+3", S::tsTag, C::tcFontPlus3},
    {"F7Button", "+4", "+4", S::tsTag, C::tcFontPlus4},
    {"ParagraphButton1", "Line break", "&LB", S::tsTag, C::tcLineBreak},
    {"ParagraphButton2", "Paragraph", "P", S::tsTag, C::tcParagraph},
    {"ParagraphButton3", "Horizontal rule", "HR", S::tsTag, C::tcRule},
    {"LinkButton1", "Name", "Name", S::tsLink, C::tcAnchor},
    {"LinkButton2", "Mail me!", "@", S::tsLink, C::tcEmail},
    {"LinkButton3", "Newsgroup", "News", S::tsLink, C::tcNewsgroup},
    {"LinkButton4", "URL", "URL", S::tsLink, C::tcURL},
    {"LinkButton5", "Local link", "Local", S::tsLink, C::tcRelativeURL},
    {"LinkButton6", "Image", "Img", S::tsLink, C::tcImage},
    {"FormButton1", "Form", "Form", S::tsLink, C::tcForm},
    {"FormButton2", "Input field", "Input", S::tsLink, C::tcInputField},
    {"FormButton3", "Text", "Text", S::tsLink, C::tcTextArea},
    {"FormButton4", "Selection", "Sel", S::tsLink, C::tcListBox},
    {"FormButton5", "Option (part of selection)", "Opt", S::tsLink, C::tcOption},
    {"TableButton1", "Table", "Tbl", S::tsLink, C::tcTable},
    {"TableButton2", "Table row with cell", "TR", S::tsLink, C::tcTableRow},
    {"TableButton3", "Table cell", "TD", S::tsLink, C::tcTableCell},
    {"ListButton1", "Numbered list", "OL", S::tsLink, C::tcNumberedList},
    {"ListButton2", "Bulleted list", "UL", S::tsLink, C::tcBulletedList},
    {"ListButton3", "List item", "LI", S::tsLink, C::tcListItem},
    {"ListButton4", "Definition list", "DL", S::tsLink, C::tcDefinitionList},
};

}  // namespace

std::span<const TToolButtonDef> ToolButtonDefs() { return Defs; }

}  // namespace vesnor
