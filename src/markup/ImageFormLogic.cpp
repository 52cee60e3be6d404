#include "markup/ImageFormLogic.h"

#include "markup/TagCase.h"

namespace vesnor {

namespace {

// "<IMG SRC=\"": the tag name lower only in case style 1, the attribute upper
// only in case style 0. The source that follows keeps its letter case: a
// server may tell names apart by it.
QString ImageTagStart(int caseStyle) {
  return TagText(QStringLiteral("<IMG"), caseStyle) + ' ' + AttributeText(QStringLiteral("SRC"), caseStyle) +
         QStringLiteral("=\"");
}

QString Quoted(const QString& attribute, const QString& value) {
  return ' ' + attribute + QStringLiteral("=\"") + value + '"';
}

}  // namespace

QString ImageTag(const QString& source, const std::optional<TImageSize>& size, int caseStyle) {
  // The source's closing quote comes with the sizes, or with the ending.
  QString sizes;
  if (size)
    sizes = QStringLiteral("\" HEIGHT=\"") + QString::number(size->Height) + QStringLiteral("\" WIDTH=\"") +
            QString::number(size->Width);
  return ImageTagStart(caseStyle) + source + AttributeText(sizes, caseStyle) + QStringLiteral("\" ALT=\"\">");
}

TImageFormLogic::TImageFormLogic(const QString& source, const std::optional<TImageSize>& size) : File(source) {
  if (!size) return;
  Width = QString::number(size->Width);
  Height = QString::number(size->Height);
}

QStringList TImageFormLogic::AlignChoices() {
  return {QStringLiteral("left"),      QStringLiteral("right"),    QStringLiteral("texttop"),
          QStringLiteral("absmiddle"), QStringLiteral("baseline"), QStringLiteral("absbottom"),
          QStringLiteral("top"),       QStringLiteral("middle"),   QStringLiteral("bottom")};
}

QString TImageFormLogic::Tag(int caseStyle) const {
  QString attributes;
  if (!Height.isEmpty()) attributes += Quoted(QStringLiteral("HEIGHT"), Height);
  if (!Width.isEmpty()) attributes += Quoted(QStringLiteral("WIDTH"), Width);
  if (!Align.isEmpty()) attributes += QStringLiteral(" ALIGN=") + Align;
  if (BorderOn) attributes += QStringLiteral(" BORDER=") + QString::number(Border);
  if (HSpaceOn) attributes += Quoted(QStringLiteral("HSPACE"), QString::number(HSpace));
  if (VSpaceOn) attributes += Quoted(QStringLiteral("VSPACE"), QString::number(VSpace));
  const QString ending = Text.isEmpty() ? QStringLiteral(">") : Quoted(QStringLiteral("ALT"), Text) + '>';
  return ImageTagStart(caseStyle) + File + '"' + AttributeText(attributes, caseStyle) + ending;
}

}  // namespace vesnor
