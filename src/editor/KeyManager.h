#pragma once
// Key bindings: a sorted list from key definitions to handlers, with a
// two-stroke quick prefix (Ctrl+Q, then a key) and a fallback that lets
// Shift+key and Alt+key reach the plain key's handler.

#include "editor/KeyDefinition.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace vesnor {

using TKeyHandler = std::function<void()>;

struct TKeyBinding {
  TKeyDefinition Key = 0;
  TKeyHandler Handler;
};

class TKeyManager {
 public:
  // Removes any binding of Key; binds it again when Handler is set.
  void Bind(TKeyDefinition Key, TKeyHandler Handler);
  // Binary search: true and the binding's index, or false and the index at
  // which Key would be inserted.
  bool Find(TKeyDefinition Key, std::size_t& Index) const;
  // The prefix key; 0 means none. The old prefix key is unbound.
  void SetQuickKey(TKeyDefinition Key);
  // Calls the handler bound to the key; true when one was called.
  bool Dispatch(TKeyDefinition VirtualKey, TShiftState Shift);

  TKeyDefinition QuickKey() const { return FQuickKey; }
  bool QuickPending() const { return FQuickPending; }
  std::size_t Count() const { return FItems.size(); }
  const TKeyBinding& Item(std::size_t Index) const { return FItems.at(Index); }

 private:
  bool CallBinding(TKeyDefinition Key);

  std::vector<TKeyBinding> FItems;  // sorted by Key, one binding per key
  TKeyDefinition FQuickKey = 0;
  bool FQuickPending = false;
};

}  // namespace vesnor
