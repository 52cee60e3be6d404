#pragma once
// The tag editor's logic: what its buttons read on each page, what it shows
// for a row of the tag manager, and what the insert and append buttons do
// with the fields of the page. The window shows the fields and calls these.

#include "usertags/UserTagTree.h"

#include <QString>

namespace vesnor {

// The notebook's pages, in their order.
enum class TMarkEditPage { mpNewMenu, mpNewTag, mpRename };

struct TMarkEditButtons {
  QString InsertCaption;  // "&Insert", "&Apply" on the Rename page
  bool AppendEnabled;     // on the pages that make new entries
};
TMarkEditButtons MarkEditButtons(TMarkEditPage page);

// What a click on a row shows: the Rename page's fields and the row's index.
struct TRowFields {
  QString Name;
  QString OpenTag;  // empty for a menu
  QString CloseTag;
  int Index = 0;  // the row, from 1, as "Index" shows it
};
TRowFields RowFields(const TUserTagLibrary& library, const TUserTagNode& node);

// The fields of the current page: a name and, on the tag pages, the strings.
struct TMarkEditInput {
  QString Name;
  QString OpenTag;
  QString CloseTag;
};

// InsertButtonClick: sender tells the insert button from the append button,
// selected is the tag manager's selected row (null: none). True when an
// entry was added or changed; a new-entry page then clears its fields.
bool InsertButtonClick(TUserTagLibrary& library, TMarkEditPage page, TUserTagPlace sender, const TMarkEditInput& input,
                       TUserTagNode* selected);

}  // namespace vesnor
