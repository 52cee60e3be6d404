#include "editor/KeyManager.h"

#include <algorithm>

namespace vesnor {

bool TKeyManager::Find(TKeyDefinition Key, std::size_t& Index) const {
  auto it = std::lower_bound(FItems.begin(), FItems.end(), Key,
                             [](const TKeyBinding& b, TKeyDefinition k) { return b.Key < k; });
  Index = static_cast<std::size_t>(it - FItems.begin());
  return it != FItems.end() && it->Key == Key;
}

void TKeyManager::Bind(TKeyDefinition Key, TKeyHandler Handler) {
  std::size_t index = 0;
  if (Find(Key, index)) FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(index));
  if (Handler) FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index), TKeyBinding{Key, std::move(Handler)});
}

void TKeyManager::SetQuickKey(TKeyDefinition Key) {
  if (FQuickKey != 0) Bind(FQuickKey, nullptr);
  FQuickKey = Key;
  if (Key != 0) Bind(Key, [this] { FQuickPending = true; });
}

bool TKeyManager::CallBinding(TKeyDefinition Key) {
  std::size_t index = 0;
  if (!Find(Key, index)) return false;
  // A copy: the handler may rebind keys and so change the list.
  TKeyHandler handler = FItems[index].Handler;
  handler();
  return true;
}

bool TKeyManager::Dispatch(TKeyDefinition VirtualKey, TShiftState Shift) {
  // The prefix is spent by the next key, bound or not.
  const bool quick = FQuickPending;
  FQuickPending = false;
  const TKeyDefinition key = MakeKeyDefinition(VirtualKey, Shift, quick);
  if (CallBinding(key)) return true;
  // Shift or Alt with a key of its own reaches the plain key (selection
  // extension); Ctrl and the prefix are never stripped.
  if (key & (kfShift | kfAlt)) return CallBinding(static_cast<TKeyDefinition>(key & ~(kfShift | kfAlt)));
  return false;
}

}  // namespace vesnor
