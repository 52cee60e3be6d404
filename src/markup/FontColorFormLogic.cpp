/*
 * Keeps the colours of both colour dialogs and reads and writes them as body tag text. ForDocument
 * parses the five colour attributes and the background from an existing tag and falls back to
 * defaults. ForFontColor starts from a saved blue-first colour. Current_ is the colour the spins
 * edit: SelectTab loads it from the chosen tab's entry and SetCurrent writes it back, so in
 * document mode the selected colour tab follows the edits. BodyTagText then writes the background
 * first and every colour after it.
 */
#include "markup/FontColorFormLogic.h"

#include "markup/ColorText.h"
#include "markup/MarkupTexts.h"
#include "markup/TagCase.h"
#include "project/ProjectPaths.h"

#include <QUrl>

namespace vesnor {

namespace {

constexpr int ColorDigits = 6;

// Searched for in the lower-cased tag or case-insensitively, so it is written in lower case.
const QString BackgroundKey = QStringLiteral("background=\"");

// Key carries the name with "=\"", so a match ends at the opening quote; Name goes through
// AttributeText when the tag is written.
struct TColorAttribute {
  TColorTab Tab;
  const char* Key;   // as searched in the lower-cased tag
  const char* Name;  // as written
};

// In the order the check searches them.
constexpr std::array<TColorAttribute, BodyColorCount> CheckedColors{{
    {ctWall, "bgcolor=\"", "BGCOLOR"},
    {ctText, "text=\"", "TEXT"},
    {ctLink, " link=\"", "LINK"},  // the space keeps ALINK and VLINK out
    {ctVLink, "vlink=\"", "VLINK"},
    {ctALink, "alink=\"", "ALINK"},
}};

// In the order the body tag writes them.
constexpr std::array<TColorTab, BodyColorCount> WrittenColors{ctWall, ctText, ctLink, ctALink, ctVLink};

// The colours a body tag that does not set them leaves: a white wall and a
// browser's usual text and link colours.
constexpr std::array<TColor, BodyColorCount> DefaultColors{ColorWhite, 0x000000, 0xFF0000 /* blue */,
                                                           0x0000FF /* red */, 0x800080 /* purple */};

const TColorAttribute& AttributeOf(TColorTab tab) {
  for (const TColorAttribute& a : CheckedColors)
    if (a.Tab == tab) return a;
  // Reached only for a tab missing from the table; BodyTagText passes only written tabs, and each
  // of them is listed.
  return CheckedColors.front();
}

// The text after key in the lower-cased tag, cut after the first space that
// follows; nullopt when the tag lacks the key.
std::optional<QString> AttributeValue(const QString& lowerTag, const QString& key) {
  const qsizetype at = lowerTag.indexOf(key);
  if (at < 0) return std::nullopt;
  QString value = lowerTag.mid(at + key.size());
  const qsizetype space = value.indexOf(' ');
  // The cut keeps the space itself: for key "text=\"" in "<body text=\"#ff0000\" link=..." the
  // value is "#ff0000\" ", which holds the closing quote and has the digits right after the hash.
  if (space >= 0) value.truncate(space + 1);
  return value;
}

// The six characters after the value's first (the hash sign).
QString ColorDigitsOf(const QString& value) { return value.mid(1, ColorDigits); }

}  // namespace

bool CheckBodyTag(const QString& bodyTag, TPrompter& prompter) {
  const QString tag = bodyTag.toLower();
  const auto fail = [&prompter](const QString& message) {
    prompter.MessageDlg(message, TMsgDlgType::mtError, mbOK);
    return false;
  };
  const std::optional<QString> background = AttributeValue(tag, BackgroundKey);
  // For the background only the closing quote is checked, not the value.
  if (background && !background->contains('"')) return fail(markuptexts::MissingEndQuote);
  for (const TColorAttribute& attribute : CheckedColors) {
    const std::optional<QString> value = AttributeValue(tag, QLatin1String(attribute.Key));
    if (!value) continue;
    if (!value->contains('"')) return fail(markuptexts::MissingEndQuote);
    // The first bad attribute stops the check, so only one message appears; a value with fewer
    // than six characters after the hash fails here too.
    if (!ColorFromHtmlText(ColorDigitsOf(*value))) return fail(markuptexts::NotHex(ColorDigitsOf(*value)));
  }
  return true;
}

QString BackgroundAttributeText(const QString& link, int caseStyle) {
  return ' ' + AttributeText(QStringLiteral("BACKGROUND"), caseStyle) + QStringLiteral("=\"") + link + '"';
}

TFontColorFormLogic TFontColorFormLogic::ForFontColor(const QString& fontColorText) {
  TFontColorFormLogic logic(TColorMode::cmFontColor);
  // The preview shows the font colour among a page's usual colours.
  logic.Colors_ = DefaultColors;
  // A saved text that is not six hexadecimal digits starts the dialog at black.
  logic.Current_ = ColorFromPlatformText(fontColorText).value_or(0);
  return logic;
}

TFontColorFormLogic TFontColorFormLogic::ForDocument(const QString& bodyTag, const QString& title,
                                                     const QString& fileName) {
  TFontColorFormLogic logic(TColorMode::cmDocument);
  logic.Title_ = title;
  logic.FileName_ = fileName;
  logic.Colors_ = DefaultColors;
  const QString tag = bodyTag.toLower();
  for (const TColorAttribute& attribute : CheckedColors)
    if (const std::optional<QString> value = AttributeValue(tag, QLatin1String(attribute.Key)))
      if (const std::optional<TColor> color = ColorFromHtmlText(ColorDigitsOf(*value)))
        logic.Colors_.at(std::size_t(attribute.Tab)) = *color;
  // The background is kept as the tag writes it, up to its closing quote.
  const qsizetype at = bodyTag.indexOf(BackgroundKey, 0, Qt::CaseInsensitive);
  const qsizetype end = at < 0 ? -1 : bodyTag.indexOf('"', at + BackgroundKey.size());
  // Kept in the tag's own case with a leading space, the same form BackgroundAttributeText gives;
  // a background without a closing quote is left out.
  if (end >= 0) logic.BackgroundAttribute = ' ' + bodyTag.mid(at, end + 1 - at);
  // The dialog starts on the Wall tab, with Current_ loaded from its colour.
  logic.SelectTab(ctWall);
  return logic;
}

QString TFontColorFormLogic::Caption() const {
  return Mode_ == TColorMode::cmDocument ? markuptexts::DocumentColorsCaption : markuptexts::FontColorCaption;
}

int TFontColorFormLogic::Red() const { return RedOf(Current_); }
int TFontColorFormLogic::Green() const { return GreenOf(Current_); }
int TFontColorFormLogic::Blue() const { return BlueOf(Current_); }

void TFontColorFormLogic::SetCurrent(TColor color) {
  Current_ = color;
  // On the Image tab, or for a single font colour, only Current_ changes.
  if (Mode_ == TColorMode::cmDocument && Tab_ < ctImage) Colors_.at(std::size_t(Tab_)) = color;
}

void TFontColorFormLogic::SetRed(int red) { SetCurrent(ColorOf(red, Green(), Blue())); }
void TFontColorFormLogic::SetGreen(int green) { SetCurrent(ColorOf(Red(), green, Blue())); }
void TFontColorFormLogic::SetBlue(int blue) { SetCurrent(ColorOf(Red(), Green(), blue)); }

void TFontColorFormLogic::SelectTab(TColorTab tab) {
  Tab_ = tab;
  if (tab < ctImage) Current_ = Colors_.at(std::size_t(tab));
}

bool TFontColorFormLogic::ChooseBackgroundImage() {
  if (!BackgroundChooser) return false;
  const std::optional<QString> attribute = BackgroundChooser();
  // A missing chooser or a cancelled choice keeps the old background; false tells the caller
  // nothing changed.
  if (!attribute) return false;
  BackgroundAttribute = *attribute;
  return true;
}

QString TFontColorFormLogic::BackgroundImageFile() const {
  const qsizetype open = BackgroundAttribute.indexOf('"');
  const qsizetype close = BackgroundAttribute.indexOf('"', open + 1);
  if (open < 0 || close < 0) return {};
  const QString link = BackgroundAttribute.mid(open + 1, close - open - 1);
  const QUrl url(link);
  // For " background=\"img/a.gif\"" the link "img/a.gif" is relative and is resolved against the
  // document's file. A file URL gives its local path. Any other absolute address, or a document
  // without a name, gives empty text.
  if (url.isLocalFile()) return url.toLocalFile();
  if (!url.isRelative() || FileName_.isEmpty()) return {};
  return ResolveRelativeLink(link, FileName_);
}

QString TFontColorFormLogic::FontColorText() const { return PlatformColorText(Current_); }

QString TFontColorFormLogic::BodyTagText(int caseStyle) const {
  QString tag = TagText(QStringLiteral("<BODY "), caseStyle);
  if (!BackgroundAttribute.isEmpty()) tag += BackgroundAttribute + ' ';
  for (std::size_t i = 0; i < WrittenColors.size(); ++i) {
    const TColorTab tab = WrittenColors[i];
    // Every colour is written, defaults included, separated by single spaces, e.g.
    // BGCOLOR="#FFFFFF" for a white wall, in the case AttributeText chooses.
    if (i > 0) tag += ' ';
    tag += AttributeText(QLatin1String(AttributeOf(tab).Name), caseStyle) + QStringLiteral("=\"#") +
           HtmlColorText(BodyColor(tab)) + '"';
  }
  return tag + '>';
}

}  // namespace vesnor
