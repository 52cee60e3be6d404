/*
 * Loads the thesaurus library for one look-up, hands it the selected text and returns the answer
 * it writes, unloading the library again on every path.
 */
#include "shell/Thesaurus.h"

#include "platform/Prompter.h"
#include "shell/EditTexts.h"

#include <QLibrary>

#include <array>
#include <cstring>

namespace vesnor {

namespace {

constexpr std::size_t BufferSize = 256;

}  // namespace

std::optional<QByteArray> LookUpThesaurus(const QByteArray& selected, void* window, TPrompter& prompter,
                                          const QString& library) {
  QLibrary lib(library);
  const auto show = lib.load() ? reinterpret_cast<TShowModalWordWeb>(lib.resolve("ShowModalWordWeb")) : nullptr;
  if (!show) {
    if (lib.isLoaded()) lib.unload();
    prompter.MessageDlg(edittexts::WordWebMissing, TMsgDlgType::mtError, mbOK);
    return std::nullopt;
  }
  std::array<char, BufferSize> word{};
  std::array<char, BufferSize> answer{};
  // At most 255 bytes are copied, so the zero-filled buffer keeps its terminator; a longer
  // selection is cut.
  const QByteArray cut = selected.left(BufferSize - 1);
  std::memcpy(word.data(), cut.constData(), std::size_t(cut.size()));
  const int result = show(word.data(), answer.data(), 1, window);
  lib.unload();
  // Zero means the user keeps the word.
  if (result == 0) return std::nullopt;
  answer.back() = '\0';  // whatever the library wrote, the answer ends here
  return QByteArray(answer.data());
}

}  // namespace vesnor
