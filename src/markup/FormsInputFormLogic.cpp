/*
 * Holds the table of input types, each with its radio caption, TYPE value and mask of shown
 * fields, and composes the INPUT tag. Types() and TypeDef() expose the table; Tag() checks the
 * current type's mask before each attribute.
 */
#include "markup/FormsInputFormLogic.h"

#include <array>

namespace vesnor {

namespace {

constexpr unsigned TextFields = ifName | ifValue | ifSize | ifMaxLength;
constexpr unsigned CheckFields = ifName | ifValue | ifChecked;

// Row order must equal TInputType order because TypeDef indexes by the enum; the static_assert
// below checks this at compile time.
constexpr std::array<TInputTypeDef, 7> TypeDefs{{
    {itText, "&Text", "TEXT", TextFields},
    {itPassword, "&Password", "PASSWORD", TextFields},
    {itHidden, "&Hidden", "HIDDEN", ifName | ifValue},
    {itCheckbox, "&Checkbox", "CHECKBOX", CheckFields},
    {itRadio, "&Radio", "RADIO", CheckFields},
    {itSubmit, "&Submit", "SUBMIT", ifValue},
    {itReset, "&Reset", "RESET", ifValue},
}};

constexpr bool InTypeOrder() {
  for (std::size_t i = 0; i < TypeDefs.size(); ++i)
    if (std::size_t(TypeDefs[i].Type) != i) return false;
  return true;
}
static_assert(InTypeOrder(), "TypeDef(type) indexes the table by the type");

QString Quoted(const char* attribute, const QString& value) {
  // Example: Quoted("NAME", "q") gives ` NAME="q"`, the value appended as given.
  return QStringLiteral(" %1=\"").arg(QLatin1String(attribute)) + value + '"';
}

}  // namespace

std::span<const TInputTypeDef> TFormsInputFormLogic::Types() { return TypeDefs; }

// at() throws std::out_of_range for a value outside the seven types.
const TInputTypeDef& TFormsInputFormLogic::TypeDef(TInputType type) { return TypeDefs.at(std::size_t(type)); }

QString TFormsInputFormLogic::Tag() const {
  QString tag = QStringLiteral("<INPUT") + Quoted("TYPE", QLatin1String(TypeDef(Type).Value));
  if (Shown(ifName)) tag += Quoted("NAME", Name);
  if (Shown(ifValue)) tag += Quoted("VALUE", Value);
  // SIZE is written unquoted as "first,second": Size "20" and SizeBy "2" give SIZE=20,2, and both
  // empty give SIZE=,.
  if (Shown(ifSize)) tag += QStringLiteral(" SIZE=") + Size + ',' + SizeBy;
  if (Shown(ifMaxLength)) tag += QStringLiteral(" MAXLENGTH=") + MaxLength;
  // CHECKED needs both the type to show the box and the box ticked.
  if (Shown(ifChecked) && Checked) tag += QStringLiteral(" CHECKED");
  return tag + '>';
}

}  // namespace vesnor
