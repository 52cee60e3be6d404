#pragma once
// The colour dialog in its two modes: one font colour, or the document's body
// colours and background image. It holds the colours the preview shows and
// the spin edits change, and composes what OK hands back: the font colour as
// text, or the new body tag.

#include "platform/Prompter.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace vesnor {

// The body tag check run before the dialog opens: every colour attribute and
// the background must be quoted, every colour six hexadecimal digits. Shows
// what is wrong (error, OK) and answers false.
bool CheckBodyTag(const QString& bodyTag, TPrompter& prompter);

// " BACKGROUND=\"link\"", the attribute name lower case unless caseStyle is 0.
QString BackgroundAttributeText(const QString& link, int caseStyle);

enum class TColorMode { cmFontColor, cmDocument };

// The document mode's tabs; the first five are the colours of the body tag.
enum TColorTab : int { ctWall, ctText, ctLink, ctALink, ctVLink, ctImage };
inline constexpr int BodyColorCount = ctImage;

class TFontColorFormLogic {
 public:
  // Font colour mode, starting from the main window's last font colour
  // (six hexadecimal digits, blue first).
  static TFontColorFormLogic ForFontColor(const QString& fontColorText);
  // Document mode, starting from the document's body tag (checked before;
  // empty when it has none), its title and file name.
  static TFontColorFormLogic ForDocument(const QString& bodyTag, const QString& title, const QString& fileName);

  TColorMode Mode() const { return Mode_; }
  QString Caption() const;
  const QString& Title() const { return Title_; }

  // The colour the spin edits show: in document mode the chosen tab's.
  TColor Current() const { return Current_; }
  int Red() const;
  int Green() const;
  int Blue() const;
  // A spin edit or the chart changed the colour: it colours the font sample,
  // or the chosen tab's element.
  void SetCurrent(TColor color);
  void SetRed(int red);
  void SetGreen(int green);
  void SetBlue(int blue);

  // Document mode: the chosen tab; choosing a colour tab loads its colour.
  TColorTab Tab() const { return Tab_; }
  void SelectTab(TColorTab tab);
  // The colour of a tab's element; in font colour mode a page's usual ones.
  TColor BodyColor(TColorTab tab) const { return Colors_.at(std::size_t(tab)); }

  // Document mode: the background attribute kept in the body tag (empty,
  // or " BACKGROUND=\"...\"").
  QString BackgroundAttribute;
  // The Image tab: asks for an image and answers the background attribute
  // for it, or nullopt when nothing was chosen. The command that opens the
  // dialog provides it.
  std::function<std::optional<QString>()> BackgroundChooser;
  // Runs BackgroundChooser; true when the background changed.
  bool ChooseBackgroundImage();
  // The background image as a file for the preview to paint; empty when
  // there is none on this disk.
  QString BackgroundImageFile() const;

  // OK in font colour mode: the colour as six hexadecimal digits, blue first.
  QString FontColorText() const;
  // OK in document mode: the new body tag.
  QString BodyTagText(int caseStyle) const;

 private:
  explicit TFontColorFormLogic(TColorMode mode) : Mode_(mode) {}

  TColorMode Mode_;
  QString Title_;
  QString FileName_;
  TColor Current_ = 0;
  TColorTab Tab_ = ctWall;
  std::array<TColor, BodyColorCount> Colors_{};
};

}  // namespace vesnor
