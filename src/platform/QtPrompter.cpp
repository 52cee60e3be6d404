/*
 * Carries out the prompter's requests with real Qt dialogs, each modal to Parent_. Message boxes
 * are built from the button bit set through one table that maps each bit to a Qt standard button
 * and back to a modal result. MessageDlg delegates to MessageDlgDefault with no default named.
 * File dialogs translate the pipe-separated filter into Qt's form with patterns that match in any
 * letter case. Colours are converted between 0x00BBGGRR values and QColor, and custom colours
 * travel as lettered hex lines.
 */
#include "platform/QtPrompter.h"

#include "platform/GetStringForm.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vesnor {

namespace {

QString DefaultCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QStringLiteral("Warning");
    case TMsgDlgType::mtError:
      return QStringLiteral("Error");
    case TMsgDlgType::mtInformation:
      return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation:
      return QStringLiteral("Confirmation");
    case TMsgDlgType::mtCustom:
      break;
  }
  // mtCustom, and any value outside the switch, ends here with the application's name.
  return QApplication::applicationName();
}

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
      break;
  }
  // mtCustom gets a box without an icon.
  return QMessageBox::NoIcon;
}

struct TButtonMap {
  TMsgDlgBtn Button;
  QMessageBox::StandardButton Qt;
  TModalResult Result;
};

// Each bit of TMsgDlgButtons has one row, and the same rows serve both for adding buttons and for
// reading the pressed one back.
constexpr TButtonMap ButtonMap[] = {
    {mbYes, QMessageBox::Yes, TModalResult::mrYes},
    {mbNo, QMessageBox::No, TModalResult::mrNo},
    {mbOK, QMessageBox::Ok, TModalResult::mrOk},
    {mbCancel, QMessageBox::Cancel, TModalResult::mrCancel},
    {mbAbort, QMessageBox::Abort, TModalResult::mrAbort},
    {mbRetry, QMessageBox::Retry, TModalResult::mrRetry},
    {mbIgnore, QMessageBox::Ignore, TModalResult::mrIgnore},
};

// The filter lists show their captions; the patterns made to match in any
// letter case would only clutter them.
constexpr QFileDialog::Options FilterOptions = QFileDialog::HideNameFilterDetails;

// Colours as 0x00BBGGRR <-> QColor.
QColor ToQColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
TColor FromQColor(const QColor& c) { return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16); }

}  // namespace

TModalResult TQtPrompter::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                     const QString& caption) {
  // No default named: the toolkit's own choice (the accepting button).
  return MessageDlgDefault(text, type, buttons, TMsgDlgBtn(0), caption);
}

TModalResult TQtPrompter::MessageDlgDefault(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                            TMsgDlgBtn defaultButton, const QString& caption) {
  // The box starts with NoButton, so only the requested bits add buttons. An empty caption takes
  // the type's default.
  QMessageBox box(IconOf(type), caption.isEmpty() ? DefaultCaption(type) : caption, text, QMessageBox::NoButton,
                  Parent_);
  for (const TButtonMap& b : ButtonMap) {
    if (!(buttons & b.Button)) continue;
    QPushButton* button = box.addButton(b.Qt);
    // A defaultButton of 0 matches no row, so Qt keeps its own choice of default.
    if (b.Button == defaultButton) box.setDefaultButton(button);
  }
  const int answer = box.exec();
  for (const TButtonMap& b : ButtonMap)
    if (answer == b.Qt) return b.Result;
  // An answer that matches no row counts as mrCancel.
  return TModalResult::mrCancel;
}

QString TQtPrompter::AnyCasePattern(const QString& pattern) {
  // A pattern with character sets of its own is taken as it is.
  if (pattern.contains('[')) return pattern;
  // Characters without case, such as '*', '.' or digits, pass unchanged. A letter becomes a
  // two-letter set, for example 'A' becomes "[aA]".
  QString result;
  for (const QChar c : pattern) {
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    result += lower == upper ? QString(c) : QStringLiteral("[%1%2]").arg(lower, upper);
  }
  return result;
}

QString TQtPrompter::QtFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList entries;
  // Parts pair up as caption and patterns, and a trailing caption without patterns is dropped by
  // the i + 1 test. For example, "Text|*.txt;*.TXT" turns both patterns into "*.[tT][xX][tT]",
  // which removeDuplicates folds into one: "Text (*.[tT][xX][tT])".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = AnyCasePattern(p.trimmed());
    patterns.removeDuplicates();
    entries << QString("%1 (%2)").arg(parts[i], patterns.join(' '));
  }
  return entries.join(";;");
}

QStringList TQtPrompter::OpenDialog(const TFileDialogRequest& request, bool multiSelect) {
  // A proposed file name wins over the directory as the dialog's starting point.
  const QString start = request.FileName.isEmpty() ? request.InitialDir : request.FileName;
  if (multiSelect)
    return QFileDialog::getOpenFileNames(Parent_, request.Title, start, QtFilter(request.Filter), nullptr,
                                         FilterOptions);
  const QString name =
      QFileDialog::getOpenFileName(Parent_, request.Title, start, QtFilter(request.Filter), nullptr, FilterOptions);
  // A cancelled dialog gives an empty name, which becomes an empty list.
  return name.isEmpty() ? QStringList{} : QStringList{name};
}

std::optional<QString> TQtPrompter::SaveDialog(const TFileDialogRequest& request) {
  QString start = request.InitialDir;
  // A bare name is placed inside InitialDir, while a name holding '/' is taken as a path of its
  // own.
  if (!request.FileName.isEmpty())
    start = request.FileName.contains('/') ? request.FileName : start + '/' + request.FileName;
  const QString name =
      QFileDialog::getSaveFileName(Parent_, request.Title, start, QtFilter(request.Filter), nullptr, FilterOptions);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> TQtPrompter::SelectDirectory(const QString& caption, const QString& startDir) {
  // A picker that has been set replaces the toolkit dialog entirely.
  if (DirectoryPicker_) return DirectoryPicker_(*this, Parent_, caption, startDir);
  const QString dir = QFileDialog::getExistingDirectory(Parent_, caption, startDir);
  if (dir.isEmpty()) return std::nullopt;
  return dir;
}

std::optional<TColorDialogResult> TQtPrompter::ColorDialog(const TColorDialogRequest& request) {
  // Only as many entries as Qt has custom slots are applied. The text after '=' is read as a hex
  // TColor, and a value that cannot be parsed reads as 0, which is black.
  for (int i = 0; i < request.CustomColors.size() && i < QColorDialog::customCount(); ++i) {
    const QString value = request.CustomColors[i].section('=', 1);
    QColorDialog::setCustomColor(i, ToQColor(value.toUInt(nullptr, 16)));
  }
  const QColor chosen = QColorDialog::getColor(ToQColor(request.Color), Parent_);
  // Cancelling gives an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  TColorDialogResult result{FromQColor(chosen), {}};
  // Every Qt slot is reported, lettered from 'A', as six upper-case hex digits. For example, red
  // QColor(255,0,0) becomes 0xFF and is written "0000FF".
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    result.CustomColors
        << QString("Color%1=%2")
               .arg(QChar('A' + i))
               .arg(QString::number(FromQColor(QColorDialog::customColor(i)), 16).rightJustified(6, '0').toUpper());
  return result;
}

std::optional<TFontSpec> TQtPrompter::FontDialog(const TFontSpec& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, QFont(initial.Name, initial.Size), Parent_);
  // ok stays false when the dialog is cancelled.
  if (!ok) return std::nullopt;
  return TFontSpec{font.family(), font.pointSize()};
}

std::optional<QString> TQtPrompter::GetString(const TTextRequest& request) {
  TGetStringForm form(Parent_);
  // Without a title, the question itself becomes the window title and no separate prompt is set.
  if (request.Title.isEmpty()) {
    form.setWindowTitle(request.Caption);
  } else {
    form.setWindowTitle(request.Title);
    form.SetPrompt(request.Caption);
  }
  form.Logic().RequireText = request.RequireText;
  if (request.Masked)
    form.SetMasked(request.Text);
  else
    form.Edit1->setText(request.Text);
  // Any way of closing other than accepting counts as cancelled.
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Answer();
}

}  // namespace vesnor
