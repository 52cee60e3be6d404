#pragma once
// Errors that the user's own input causes inside the editor control (a bad
// search text, a command that needs a selection). Raised with a plain message.

#include <stdexcept>
#include <string>

namespace vesnor {

class EUserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace EditorMessages {
inline constexpr const char* UnknownSearchCharacter = "Unknown Character in search/replace text";
inline constexpr const char* NoTextSelected = "no text selected";
inline constexpr const char* UndefinedKeyHandler = "Undefined key handler";
inline constexpr const char* EnterBusyTwice = "Entering Busy Mode when already busy";
inline constexpr const char* ExitBusyNotBusy = "Exiting Busy State when not busy";
}  // namespace EditorMessages

}  // namespace vesnor
