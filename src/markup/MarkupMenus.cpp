/*
 * Holds the markup menu as one constant table in menu order, which MarkupMenuItems walks and
 * MarkupMenuItem searches. Each row pairs a command with a name, a caption whose & marks the
 * accelerator, a key text, its top menu, an optional submenu, a note and a flag. The menu titles
 * are shared constants, so all rows in one menu name it with the same text.
 */
#include "markup/MarkupMenus.h"

#include <array>
#include <stdexcept>

namespace vesnor {

namespace {

using enum TMarkupCommand;

// Top menu titles, and every row names one of these four.
constexpr char Tags[] = "&Tags";
constexpr char Links[] = "&Links";
constexpr char Forms[] = "Fo&rms";
constexpr char Assistants[] = "&Assistants";

// Submenu titles. The table uses them only with Tags, and rows of the other menus leave this text
// empty.
constexpr char Headers[] = "Hea&ders";
constexpr char Style[] = "&Style";
// The font size submenu holds 13 rows. The relative sizes take the letters a to f as accelerators
// and the absolute sizes the digits 1 to 7, so all 13 stay distinct.
constexpr char FontSize[] = "Font Si&ze";
constexpr char Paragraph[] = "&Paragraph";
constexpr char Lists[] = "&Lists";
// This is the Tags submenu for the table tags. The table assistant's row is captioned "&Table"
// under Assistants.
constexpr char Table[] = "Ta&ble";
constexpr char Body[] = "B&ody";
constexpr char Meta[] = "&Meta";

// Rows follow the menus, not the enum: mcComment sits after mcBlockquote, mcNumbered comes before
// mcBulleted, and MarkupMenuItems hands the rows out in this order. Each of the 60 commands has
// exactly one row, mcTableAssistant included. The key texts Ctrl+B, Ctrl+I, Ctrl+P, Ctrl+L,
// Ctrl+H, Ctrl+U, Ctrl+E, Ctrl+F8, Shift+F8 and F5 are all different, and mcOption is the only row
// with a note.
constexpr auto Items = std::to_array<TMarkupMenuItem>({
    {mcHTML, "HTML1", "&HTML", "", Tags, "", "", false},
    {mcHead, "Head1", "H&ead", "", Tags, "", "", false},
    {mcTitle, "Title1", "&Title", "", Tags, "", "", false},
    {mcHeader1, "N1TopLevel1", "&1 Top Level", "", Tags, Headers, "", true},
    {mcHeader2, "N2SecondLevel1", "&2 Second Level", "", Tags, Headers, "", true},
    {mcHeader3, "N3ThirdLevel1", "&3 Third Level", "", Tags, Headers, "", true},
    {mcHeader4, "N4FourthLevel1", "&4 Fourth Level", "", Tags, Headers, "", true},
    {mcHeader5, "N5FifthLevel1", "&5 Fifth Level", "", Tags, Headers, "", true},
    {mcHeader6, "N6BottomLevel1", "&6 Bottom Level", "", Tags, Headers, "", true},
    {mcBold, "Bold1", "&Bold", "Ctrl+B", Tags, Style, "", true},
    {mcItalic, "Italic1", "&Italic", "Ctrl+I", Tags, Style, "", true},
    {mcUnderline, "Underline1", "&Underline", "", Tags, Style, "", true},
    {mcCenter, "Center1", "&Center", "", Tags, Style, "", true},
    {mcFontSizeMinus2, "FontSizeMinus2", "&a Size -2", "", Tags, FontSize, "", false},
    {mcFontSizeMinus1, "FontSizeMinus1", "&b Size -1", "", Tags, FontSize, "", false},
    {mcFontSizePlus1, "FontSizePlus1", "&c Size +1", "", Tags, FontSize, "", false},
    {mcFontSizePlus2, "FontSizePlus2", "&d Size +2", "", Tags, FontSize, "", false},
    {mcFontSizePlus3, "FontSizePlus3", "&e Size +3", "", Tags, FontSize, "", false},
    {mcFontSizePlus4, "FontSizePlus4", "&f Size +4", "", Tags, FontSize, "", false},
    {mcFontSize1, "N1Smallest1", "&1 Smallest", "", Tags, FontSize, "", true},
    {mcFontSize2, "N2Small1", "&2 Small", "", Tags, FontSize, "", true},
    {mcFontSize3, "N3Normal1", "&3 Normal", "", Tags, FontSize, "", true},
    {mcFontSize4, "N4Large1", "&4 Large", "", Tags, FontSize, "", true},
    {mcFontSize5, "N5Larger1", "&5 Larger", "", Tags, FontSize, "", true},
    {mcFontSize6, "N6Huge1", "&6 Huge", "", Tags, FontSize, "", true},
    {mcFontSize7, "N7Giant1", "&7 Giant", "", Tags, FontSize, "", true},
    {mcParagraph, "Paragraph2", "&Paragraph", "Ctrl+P", Tags, Paragraph, "", true},
    {mcLineBreak, "LineBreak1", "&Line Break", "Ctrl+L", Tags, Paragraph, "", true},
    {mcHorizontalRule, "HorizontalRule1", "&Horizontal Rule", "Ctrl+H", Tags, Paragraph, "", true},
    {mcHorizontalRulePlus, "HorizontalRulePlus1", "Horizontal &Rule +", "", Tags, Paragraph, "", false},
    {mcBlockquote, "Blockquote1", "&Blockquote", "", Tags, Paragraph, "", false},
    {mcComment, "Comment1", "&Comment", "", Tags, Paragraph, "", false},
    {mcNumbered, "Numbered1", "&Numbered", "", Tags, Lists, "", false},
    {mcBulleted, "Bulleted1", "&Bulleted", "", Tags, Lists, "", false},
    {mcListItem, "ListItem1", "List &Item", "", Tags, Lists, "", false},
    {mcDefinition, "Definition1", "&Definition", "", Tags, Lists, "", false},
    {mcTable, "Table2", "&Table", "", Tags, Table, "", false},
    {mcRowWithCell, "RowwithCell1", "&Row with Cell", "", Tags, Table, "", false},
    {mcCell, "Cell1", "&Cell", "", Tags, Table, "", false},
    {mcBodySimple, "Body1", "&Simple", "", Tags, Body, "", false},
    {mcBodyDefault, "BodyDefault1", "&Default", "", Tags, Body, "", false},
    {mcBodyBackground, "BodyBackground1", "With &Background", "", Tags, Body, "", false},
    {mcDescription, "Description1", "&Description", "", Tags, Meta, "", false},
    {mcKeywords, "Keywords1", "&Keywords", "", Tags, Meta, "", false},
    {mcURL, "URL1", "&URL", "Ctrl+U", Links, "", "", false},
    {mcRelativeURL, "RelativeURL1", "&Relative URL", "", Links, "", "", false},
    {mcAnchor, "Anchor1", "&Anchor", "", Links, "", "", false},
    {mcEmail, "Email1", "&Email", "", Links, "", "", false},
    {mcNewsgroup, "Newsgroup1", "&Newsgroup", "", Links, "", "", false},
    {mcImage, "Image1", "&Image", "", Links, "", "", true},
    {mcForm, "Form1", "&Form", "", Forms, "", "", false},
    {mcInput, "Input1", "&Input", "", Forms, "", "", false},
    {mcTextArea, "TextArea1", "&Text Area", "", Forms, "", "", false},
    {mcListbox, "Listbox1", "&Listbox", "", Forms, "", "", false},
    {mcOption, "Option1", "&Option", "", Forms, "", "Only as part of a box", false},
    {mcBasicStructure, "BasicStructure1", "&Basic Structure", "", Assistants, "", "", false},
    {mcTableAssistant, "Table1", "&Table", "F5", Assistants, "", "", false},
    {mcFontColor, "FontColor1", "&Font Color", "Ctrl+F8", Assistants, "", "", false},
    {mcDocumentColors, "DocumentColors1", "&Document Colors", "Shift+F8", Assistants, "", "", false},
    {mcCharacters, "Characters1", "&Characters", "Ctrl+E", Assistants, "", "", false},
});

}  // namespace

// The span views the static array, so it stays valid for the program's whole run.
std::span<const TMarkupMenuItem> MarkupMenuItems() { return Items; }

// A linear search over the rows. Since every enumerator has a row, the throw is reached only for a
// value outside the enum, such as one cast from an int.
const TMarkupMenuItem& MarkupMenuItem(TMarkupCommand command) {
  for (const TMarkupMenuItem& item : Items)
    if (item.Command == command) return item;
  throw std::out_of_range("markup command without a menu item");
}

}  // namespace vesnor
