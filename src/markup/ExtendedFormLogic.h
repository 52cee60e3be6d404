#pragma once
// The special character dialog: its buttons, the entity a press chooses, and
// the capital form a right-button press asks for.

#include <QString>

#include <cstddef>
#include <span>

namespace vesnor {

struct TExtendedChar {
  const char* Entity;
  char32_t Shown;  // the character on the button
};

enum class TPressButton { pbLeft, pbRight };

// The entity's capital form: "&thorn;" all upper case, the letter after the
// ampersand upper case for the others. Entities whose capital has another
// name get that ("&AElig;", "&ETH;"); those without one stay as they are.
QString CapitalEntity(const QString& entity);

class TExtendedFormLogic {
 public:
  static std::span<const TExtendedChar> Characters();

  // A button pressed (index into Characters()): its entity is chosen; the
  // right button also asks for the capital.
  void Press(std::size_t index, TPressButton button);

  QString Entity;
  bool Capital = false;

  // The entity to insert.
  QString Result() const { return Capital ? CapitalEntity(Entity) : Entity; }
};

}  // namespace vesnor
