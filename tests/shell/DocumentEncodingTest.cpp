// An editor window's encoding and line end as the user meets them: what a
// new document starts with (the "Editor" settings), what an opened file is
// taken as, the status panel's encoding and "Char", and the Options menu's
// switch, which changes no byte.

#include "EditFormFixture.h"

namespace vesnor::test {
namespace {

class DocumentEncoding : public EditFormTest {
 protected:
  TEditForm* NewWindow() {
    Frame->NewChild(false);
    Idle();
    return Active();
  }
  static void TypeText(TEditForm* form, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(Memo(*form), &press);
  }
  QString EncodingShown() const { return Panel(*Frame, "EncodingPanel")->text(); }
  QString LineShown() const { return Panel(*Frame, "LineCounter")->text(); }
  static QString Cyrillic() { return QString::fromUtf8("\xD0\x96"); }
};

TEST_F(DocumentEncoding, ANewDocumentIsUtf8WithCrLfUnlessTheSettingsSayOtherwise) {
  Make();
  TEditForm* form = NewWindow();
  EXPECT_EQ(EncodingShown(), "UTF-8");
  TypeText(form, Cyrillic());
  QTest::keyClick(Memo(*form), Qt::Key_Return);
  TypeText(form, Cyrillic() + "x");
  Idle();
  EXPECT_EQ(Text(form), "\xD0\x96\r\n\xD0\x96x");
  EXPECT_EQ(LineShown(), "Line 2 Char 2") << "characters, not bytes";
  EXPECT_EQ(form->LineEnd(), TLineEnd::leCRLF);
}

TEST_F(DocumentEncoding, TheSettingsGiveNewDocumentsLfAndWindows1252) {
  WriteSettings({}, "[Editor]\r\nNewLineEnd=1\r\nNewEncoding=0\r\n");
  Make();
  TEditForm* form = NewWindow();
  EXPECT_EQ(EncodingShown(), "Windows-1252");
  EXPECT_EQ(form->LineEnd(), TLineEnd::leLF);
  TypeText(form, Cyrillic() + QString::fromUtf8("\xC3\xA9"));
  QTest::keyClick(Memo(*form), Qt::Key_Return);
  // Text a markup command composes takes the document's encoding too.
  form->InsertText(Cyrillic());
  EXPECT_EQ(Text(form), "&#1046;\xE9\n&#1046;");
}

TEST_F(DocumentEncoding, TheOptionsMenuSwitchesHowTheBytesAreReadNotTheBytes) {
  const QByteArray bytes = "<p>caf\xE9</p>\n";
  QFile file(Page("latin.htm"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  Make();
  TEditForm* form = OpenFile(Page("latin.htm"));
  ASSERT_NE(form, nullptr);
  Idle();
  EXPECT_EQ(EncodingShown(), "Windows-1252");
  QAction* utf8 = Item(*form, "EncodingUTF8");
  ASSERT_NE(utf8, nullptr);
  utf8->trigger();
  Idle();
  EXPECT_EQ(EncodingShown(), "UTF-8");
  EXPECT_EQ(Text(form), bytes.toStdString());
  // In UTF-8 the lone byte stays one byte and shows as U+FFFD.
  TextStart(form);
  SelectRight(form, 7);
  EXPECT_EQ(form->SelText(), QString::fromUtf8("<p>caf\xEF\xBF\xBD"));
  Item(*form, "EncodingWindows1252")->trigger();
  EXPECT_EQ(form->SelText(), QString::fromUtf8("<p>caf\xC3\xA9"));
  EXPECT_EQ(EncodingShown(), "Windows-1252");
  EXPECT_FALSE(Memo(*form)->EditorState() & esModified);
}

TEST_F(DocumentEncoding, AnOpenedUtf8PageIsShownAsUtf8AndAnotherWindowShowsItsOwn) {
  QFile file(Page("utf8.htm"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<meta charset=\"utf-8\">\n");
  file.close();
  WriteSettings({}, "[Editor]\r\nNewEncoding=0\r\n");
  Make();
  OpenFile(Page("utf8.htm"));
  Idle();
  EXPECT_EQ(EncodingShown(), "UTF-8");
  NewWindow();
  EXPECT_EQ(EncodingShown(), "Windows-1252");
}

}  // namespace
}  // namespace vesnor::test
