/*
 * Turns markup commands into opening and closing tag pairs using the settings alone. FixedPair
 * handles bold, italic and the form first, because they depend on settings or the email, and then
 * searches the FixedPairs table. FontSizePair builds a FONT tag from FontSizes, and ParagraphPair
 * follows the paragraph style. MetaPair builds a META opening whose closing ends the CONTENT
 * value. Each lookup returns nullopt for a command it does not know.
 */
#include "markup/TagCommands.h"

#include "markup/CaretNotation.h"

#include <array>

namespace vesnor {

namespace {

using enum TMarkupCommand;

// Cased pairs go through ApplyCase; as-written pairs keep their upper-case text in every case
// style.
enum TPairCase { pcCased, pcAsWritten };

// An empty Close, as for BR, HR and OPTION, means there is no closing text; only nullptr derives
// one.
struct TFixedPair {
  TMarkupCommand Command;
  const char* Open;
  const char* Close;  // nullptr: the matching closing tag
  TPairCase Case;
};

// Searched in order by command, so only the first entry for a command is used.
constexpr auto FixedPairs = std::to_array<TFixedPair>({
    {mcHTML, "<HTML>", "</HTML>", pcCased},
    {mcHead, "<HEAD>", "</HEAD>", pcCased},
    {mcTitle, "<TITLE>", "</TITLE>", pcCased},
    {mcHeader1, "<H1>", nullptr, pcCased},
    {mcHeader2, "<H2>", nullptr, pcCased},
    {mcHeader3, "<H3>", nullptr, pcCased},
    {mcHeader4, "<H4>", nullptr, pcCased},
    {mcHeader5, "<H5>", nullptr, pcCased},
    {mcHeader6, "<H6>", nullptr, pcCased},
    {mcUnderline, "<U>", nullptr, pcCased},
    {mcCenter, "<CENTER>", nullptr, pcCased},
    {mcLineBreak, "<BR>", "", pcCased},
    {mcHorizontalRule, "<HR>", "", pcCased},
    {mcBlockquote, "<BLOCKQUOTE>", "</BLOCKQUOTE>", pcCased},
    {mcTable, "<TABLE><TR><TD>", "</TD></TR></TABLE>", pcCased},
    {mcRowWithCell, "<TR><TD>", "</TD></TR>", pcCased},
    {mcCell, "<TD>", "</TD>", pcCased},
    {mcTextArea, "<TEXTAREA NAME=FREETEXT WRAP ROWS=5 COLS=45>", "</TEXTAREA>", pcAsWritten},
    {mcListbox, "<SELECT SIZE=1 NAME=\"Whatever\"><OPTION SELECTED>", "<OPTION></SELECT>", pcAsWritten},
    {mcOption, "<OPTION>", "", pcAsWritten},
    {mcComment, "<!-- ", " -->", pcAsWritten},
});

struct TFontSize {
  TMarkupCommand Command;
  const char* Size;
};

constexpr auto FontSizes = std::to_array<TFontSize>({
    {mcFontSizeMinus2, "-2"},
    {mcFontSizeMinus1, "-1"},
    {mcFontSizePlus1, "+1"},
    {mcFontSizePlus2, "+2"},
    {mcFontSizePlus3, "+3"},
    {mcFontSizePlus4, "+4"},
    {mcFontSize1, "1"},
    {mcFontSize2, "2"},
    {mcFontSize3, "3"},
    {mcFontSize4, "4"},
    {mcFontSize5, "5"},
    {mcFontSize6, "6"},
    {mcFontSize7, "7"},
});

// "</" and the opening without its "<".
QString Matching(const QString& open) { return QStringLiteral("</") + open.mid(1); }

// For example, pcCased with "<U>" and "</U>" in the lower-case style gives "<u>" and "</u>".
TTagPair Pair(TPairCase pairCase, const QString& open, const QString& close, int caseStyle) {
  const TTagPair pair{open, close};
  return pairCase == pcCased ? ApplyCase(pair, caseStyle) : pair;
}

}  // namespace

std::optional<TTagPair> FixedPair(TMarkupCommand command, const TMarkupSettings& settings, const QString& email) {
  const int caseStyle = settings.CaseStyle;
  switch (command) {
    // Strong picks STRONG over B, and the closing is derived, so "<B>" gives "</B>".
    case mcBold: {
      const QString open = settings.Strong ? QStringLiteral("<STRONG>") : QStringLiteral("<B>");
      return Pair(pcCased, open, Matching(open), caseStyle);
    }
    case mcItalic: {
      const QString open = settings.Emphasis ? QStringLiteral("<EM>") : QStringLiteral("<I>");
      return Pair(pcCased, open, Matching(open), caseStyle);
    }
    // Built as written: the email goes into the mailto action unchanged and is never cased.
    case mcForm:
      return Pair(pcAsWritten, QStringLiteral("<FORM METHOD=POST ACTION=\"mailto:") + email + QStringLiteral("\">"),
                  QStringLiteral("</FORM>"), caseStyle);
    default:
      break;
  }
  for (const TFixedPair& pair : FixedPairs) {
    if (pair.Command != command) continue;
    const QString open = QLatin1String(pair.Open);
    return Pair(pair.Case, open, pair.Close ? QString(QLatin1String(pair.Close)) : Matching(open), caseStyle);
  }
  return std::nullopt;
}

std::optional<TTagPair> FontSizePair(TMarkupCommand command, int caseStyle) {
  for (const TFontSize& size : FontSizes) {
    if (size.Command != command) continue;
    // The lower-case style gives <font size="-1"> and </font>, and upper case keeps FONT SIZE. Any
    // other style lowers only the attribute, giving <FONT size=...>.
    return TTagPair{TagText(QStringLiteral("<FONT "), caseStyle) + AttributeText(QStringLiteral("SIZE"), caseStyle) +
                        QStringLiteral("=\"") + QLatin1String(size.Size) + QStringLiteral("\">"),
                    TagText(QStringLiteral("</FONT>"), caseStyle)};
  }
  return std::nullopt;
}

// Customized texts are decoded with the line end and never cased. Any style other than container
// and customized opens with <P> and closes with nothing.
TTagPair ParagraphPair(const TMarkupSettings& settings, TLineEnd lineEnd) {
  switch (settings.ParagraphStyle) {
    case psContainer:
      return ApplyCase({QStringLiteral("<P>"), QStringLiteral("</P>")}, settings.CaseStyle);
    case psCustomized:
      return {Decode(settings.ParagraphOpen, lineEnd), Decode(settings.ParagraphClose, lineEnd)};
    default:
      return ApplyCase({QStringLiteral("<P>"), QString()}, settings.CaseStyle);
  }
}

// The closing only ends the CONTENT value, so text placed between the pair becomes the content.
// The name value is lower case in every style.
std::optional<TTagPair> MetaPair(TMarkupCommand command, int caseStyle) {
  if (command != mcDescription && command != mcKeywords) return std::nullopt;
  const QString name = command == mcDescription ? QStringLiteral("description\"") : QStringLiteral("keywords\"");
  return TTagPair{TagText(QStringLiteral("<META "), caseStyle) + AttributeText(QStringLiteral("NAME=\""), caseStyle) +
                      name + AttributeText(QStringLiteral(" CONTENT=\""), caseStyle),
                  QStringLiteral("\">")};
}

}  // namespace vesnor
