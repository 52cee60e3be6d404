#include "syntax/HTMLStateSource.h"

#include <string_view>
#include <vector>

namespace vesnor {

namespace {
// Enough of a line to see whether it begins with a tag after its blanks.
constexpr std::int32_t LineProbe = 256;
}  // namespace

THTMLLexStart TSafePointSource::StartBefore(std::int32_t Pos) {
  if (Pos <= Reach) return {0, {}};
  // From the byte before the reach, so that a line starting right at it is seen.
  const std::int32_t From = Pos - Reach - 1;
  std::vector<char> Bytes(static_cast<std::size_t>(Reach + 1 + LineProbe));
  Bytes.resize(static_cast<std::size_t>(Text.Read(Bytes.data(), From, static_cast<std::int32_t>(Bytes.size()))));
  const std::string_view View(Bytes.data(), Bytes.size());
  std::int32_t Nearest = -1;
  // Line starts at or before Pos, nearest first.
  for (std::size_t Feed = View.rfind('\n', static_cast<std::size_t>(Reach)); Feed != std::string_view::npos;
       Feed = Feed == 0 ? std::string_view::npos : View.rfind('\n', Feed - 1)) {
    const std::size_t Line = Feed + 1;
    const auto At = From + static_cast<std::int32_t>(Line);
    if (Nearest < 0) Nearest = At;
    if (HTMLLexer::IsSafeLineStart(View.data() + Line, View.size() - Line)) return {At, {}};
  }
  return {Nearest >= 0 ? Nearest : Pos, {}};
}

}  // namespace vesnor
