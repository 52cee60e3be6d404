#pragma once
// The markup commands that need only the settings: the fixed pairs, the font
// sizes, the paragraph and the meta comments.

#include "markup/MarkupCommand.h"

#include <optional>

namespace vesnor {

// The pair of a fixed-pair command in the case style (or as written, for
// the form commands and the comment); nullopt for other commands. email: the
// project's, which the form sends to.
std::optional<TTagPair> FixedPair(TMarkupCommand command, const TMarkupSettings& settings, const QString& email);

// The FONT SIZE pair of a relative or absolute size command; nullopt for
// other commands.
std::optional<TTagPair> FontSizePair(TMarkupCommand command, int caseStyle);

// The paragraph in the paragraph style; the customised texts decoded with
// the document's line end.
TTagPair ParagraphPair(const TMarkupSettings& settings, TLineEnd lineEnd);

// The META tag of the description or keywords command; nullopt for other
// commands.
std::optional<TTagPair> MetaPair(TMarkupCommand command, int caseStyle);

// "<LI>", as written.
inline const QString ListItemText = QStringLiteral("<LI>");

}  // namespace vesnor
