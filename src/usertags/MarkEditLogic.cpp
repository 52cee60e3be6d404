/*
 * Free functions with no widget access: the captions for each page, the fields shown for a row,
 * and the dispatch of a click to the library's AddMenu, AddTag or Apply.
 */
#include "usertags/MarkEditLogic.h"

namespace vesnor {

TMarkEditButtons MarkEditButtons(TMarkEditPage page) {
  if (page == TMarkEditPage::mpRename) return {QStringLiteral("&Apply"), false};
  return {QStringLiteral("&Insert"), true};
}

TRowFields RowFields(const TUserTagLibrary& library, const TUserTagNode& node) {
  return {node.Caption(), library.OpenTag(node), library.CloseTag(node), library.Row(node)};
}

bool InsertButtonClick(TUserTagLibrary& library, TMarkEditPage page, TUserTagPlace sender, const TMarkEditInput& input,
                       TUserTagNode* selected) {
  switch (page) {
    case TMarkEditPage::mpNewMenu:
      return library.AddMenu(sender, selected, input.Name);
    case TMarkEditPage::mpNewTag:
      return library.AddTag(sender, selected, input.Name, input.OpenTag, input.CloseTag);
    case TMarkEditPage::mpRename:
      // Rename needs a selected row; with none it returns false without calling the library.
      return selected && library.Apply(*selected, input.Name, input.OpenTag, input.CloseTag);
  }
  return false;
}

}  // namespace vesnor
