#pragma once
// The input field dialog: its field types, which fields each type shows,
// and the INPUT tag it composes.

#include <QString>

#include <span>

namespace vesnor {

enum TInputType : int { itText, itPassword, itHidden, itCheckbox, itRadio, itSubmit, itReset };

// The fields a type may show; Size stands for both size edits.
enum TInputField : unsigned {
  ifName = 1u << 0,
  ifValue = 1u << 1,
  ifSize = 1u << 2,
  ifMaxLength = 1u << 3,
  ifChecked = 1u << 4,
};

struct TInputTypeDef {
  TInputType Type;
  const char* Caption;  // the radio button
  const char* Value;    // written as TYPE="..."
  unsigned Fields;      // TInputField bits shown
};

class TFormsInputFormLogic {
 public:
  // In the order of the radio buttons.
  static std::span<const TInputTypeDef> Types();
  static const TInputTypeDef& TypeDef(TInputType type);

  TInputType Type = itText;
  QString Name;
  QString Value;
  QString Size;    // the first size edit
  QString SizeBy;  // the second, after "by"
  QString MaxLength;
  bool Checked = false;

  bool Shown(TInputField field) const { return (TypeDef(Type).Fields & field) != 0; }

  // "<INPUT", the type, every shown field (also when empty), ">".
  QString Tag() const;
};

}  // namespace vesnor
