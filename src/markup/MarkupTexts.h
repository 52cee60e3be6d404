#pragma once
// The markup commands' fixed texts: messages, dialog captions and filters.

#include <QString>

namespace vesnor::markuptexts {

inline const QString StyleHint = QStringLiteral("Hint: Go to the Project Manager to change the Style preferences.");
inline const QString BodyTagError = QStringLiteral("Found an error in the syntax of the body tag");
inline const QString MissingEndQuote = QStringLiteral("Missing end quote");
// "#" and the six characters that should be a colour's digits.
inline QString NotHex(const QString& digits) { return '#' + digits + QStringLiteral(" is not a correct hex value."); }

inline const QString SelectFileForLinking = QStringLiteral("Select File for linking");

// Images of every kind a browser shows, in either letter case.
inline const QString ImageFilter = QStringLiteral("Images|*.gif;*.GIF;*.jpg;*.JPG;*.jpeg;*.JPEG;*.png;*.PNG");

// A text that replaces the selection holds at most this many characters.
inline constexpr int MaxSelText = 255;
inline QString TooLongToInsert(qsizetype length) {
  return QStringLiteral(
             "The text to insert is %1 characters long; at most %2 characters can replace the "
             "selection. Nothing has been inserted.")
      .arg(length)
      .arg(MaxSelText);
}

inline const QString URLCaption = QStringLiteral("Universal Resource Locator");
inline const QString ImageCaption = QStringLiteral("Image Settings");
inline const QString HRCaption = QStringLiteral("Horizontal Rule");
inline const QString InputFieldCaption = QStringLiteral("Input Field");
inline const QString ExtendedCaption = QStringLiteral("Extended Characters");
inline const QString ExtendedHint = QStringLiteral("Use right mousebutton for uppercase");
inline const QString FontColorCaption = QStringLiteral("Font Color Assistant");
inline const QString DocumentColorsCaption = QStringLiteral("Document Colors Assistant");

}  // namespace vesnor::markuptexts
