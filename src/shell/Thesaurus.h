#pragma once
// The outside thesaurus program's library ("wweb32"), loaded for each look-up
// and freed again after it.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vesnor {

class TPrompter;

inline const QString ThesaurusLibrary = QStringLiteral("wweb32");

// The function the library exports: the word (zero-terminated, at most 255
// characters), a 256-byte buffer for the answer, the mode 1 and the calling
// window; non-zero when the answer is to replace the word.
using TShowModalWordWeb = int (*)(char* word, char* answer, int mode, void* window);

// Shows the thesaurus for the selected text. The replacement, or nullopt when
// the text stays (the user's choice, or "WordWeb is not properly installed."
// when the library or its function is missing).
std::optional<QByteArray> LookUpThesaurus(const QByteArray& selected, void* window, TPrompter& prompter,
                                          const QString& library = ThesaurusLibrary);

}  // namespace vesnor
