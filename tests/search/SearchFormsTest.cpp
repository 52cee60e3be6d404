// The Find and Find and Replace dialogs, the replace panel and Find Next as
// a user drives them: real editor windows in the main window, keys and
// mouse clicks on the dialogs' fields and the panel's buttons, every
// message answered by the scripted prompter with its exact text.
#include "platform/ProfileFile.h"
#include "search/FindForm.h"
#include "search/SearchState.h"
#include "search/SearchTexts.h"

#include "EditFormFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>
#include <utime.h>

namespace vesnor::test {
namespace {

QString NotFound(const char* text, int mode) {
  return QStringLiteral("The searchstring \"%1\" was not found. mode %2").arg(QString::fromLatin1(text)).arg(mode);
}

class SearchForms : public EditFormTest {
 protected:
  // Two open pages, a then b; b is active.
  void OpenTwo(const QByteArray& a, const QByteArray& b) {
    Home.WriteFile("a.htm", a);
    Home.WriteFile("b.htm", b);
    Make();
    A = OpenFile(Home.Path("a.htm"));
    B = OpenFile(Home.Path("b.htm"));
    ASSERT_NE(A, nullptr);
    ASSERT_NE(B, nullptr);
    // Keys reach the menus' shortcuts and the panel's buttons.
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    Idle();
  }

  // Types into a text field as a user does, replacing what is selected there.
  static void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
      if (c.unicode() < 0x80) {
        QTest::keyClicks(edit, QString(c));
        continue;
      }
      // A letter the keyboard has no key code for comes with its text alone.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
      QApplication::sendEvent(edit, &release);
    }
  }

  // Runs an editor window's Find with the text typed and the scope clicked,
  // closed by Enter in the text field.
  void Find(TEditForm* form, const QString& text, const char* radio, bool caseSensitive = false, bool fromTop = false) {
    WithDialog<TFindForm>(Item(*form, "Find1"), [&](TFindForm& dialog) {
      TypeInto(dialog.ComboBox1->lineEdit(), text);
      QTest::mouseClick(Named<QRadioButton>(dialog, radio), Qt::LeftButton);
      if (dialog.CheckBox1->isChecked() != caseSensitive) QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton);
      if (dialog.CheckBox2->isChecked() != fromTop) QTest::mouseClick(dialog.CheckBox2, Qt::LeftButton);
      QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Return);
    });
  }

  void Replace(TEditForm* form, const QString& text, const QString& by, const char* radio) {
    WithDialog<TReplaceForm>(Item(*form, "Replace1"), [&](TReplaceForm& dialog) {
      TypeInto(dialog.ComboBox1->lineEdit(), text);
      TypeInto(dialog.Edit2, by);
      QTest::mouseClick(Named<QRadioButton>(dialog, radio), Qt::LeftButton);
      QTest::keyClick(dialog.Edit2, Qt::Key_Return);
    });
  }

  // The offscreen platform gives the activation back to no window when a
  // dialog closes, as a desktop would to the main window.
  void Reactivate() {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  }

  void Press(const char* button) {
    QToolButton* b = Button(*Frame, button);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    Idle();
  }

  bool PanelShown() const { return Section(*Frame, "ReplaceSection")->isVisible(); }
  // The main window's own menu item of that name, not an editor window's.
  QAction* FrameOwnItem(const char* name) const {
    for (QAction* action : Frame->findChildren<QAction*>(name)) {
      bool inEditor = false;
      for (QObject* p = action->parent(); p; p = p->parent()) inEditor = inEditor || dynamic_cast<TEditForm*>(p);
      if (!inEditor) return action;
    }
    return nullptr;
  }
  static std::string Selected(TEditForm* form) { return Memo(*form)->SelText(); }

  TEditForm* A = nullptr;
  TEditForm* B = nullptr;
};

TEST_F(SearchForms, FindAndFindNextVisitEveryOpenWindowThenSayWhatWasNotFound) {
  OpenTwo("a cat and a cat", "no dog, one Cat");
  EXPECT_TRUE(Item(*B, "Find1")->isEnabled());
  EXPECT_FALSE(Item(*B, "FindNext1")->isEnabled());  // nothing searched yet
  Find(B, "cat", "RadioOpen");
  // All open files starts at the first window's top.
  EXPECT_EQ(Active(), A);
  EXPECT_EQ(Selected(A), "cat");
  EXPECT_EQ(Memo(*A)->SelStart(), 2);
  ASSERT_TRUE(Item(*A, "FindNext1")->isEnabled());
  Reactivate();
  QTest::keyClick(Memo(*A), Qt::Key_F3);
  EXPECT_EQ(Memo(*A)->SelStart(), 12);
  Item(*A, "FindNext1")->trigger();
  // Not case sensitive: "Cat" in the next window.
  EXPECT_EQ(Active(), B);
  EXPECT_EQ(Selected(B), "Cat");
  Prompter.ExpectMessage(NotFound("cat", 1), TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Item(*B, "FindNext1")->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Text(A), "a cat and a cat");
  EXPECT_EQ(Text(B), "no dog, one Cat");
}

TEST_F(SearchForms, CaseSensitiveFindFromTopOfThisFileOnly) {
  OpenTwo("Cat", "cat Cat cat");
  Memo(*B)->GotoPosition(5, false);
  WithDialog<TFindForm>(Item(*B, "Find1"), [&](TFindForm& dialog) {
    TypeInto(dialog.ComboBox1->lineEdit(), "Cat");
    QTest::mouseClick(dialog.CheckBox1, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckBox2, Qt::LeftButton);  // From top
    QTest::mouseClick(dialog.SearchButton, Qt::LeftButton);
  });
  EXPECT_EQ(Active(), B);
  EXPECT_EQ(Memo(*B)->SelStart(), 4);
  Prompter.ExpectMessage(NotFound("Cat", 0));
  Item(*B, "FindNext1")->trigger();
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(SearchForms, ReplaceWithReplaceSkipAltRAndAllOverTwoWindows) {
  OpenTwo("cat cat cat", "cat, cat");
  EXPECT_FALSE(PanelShown());
  Replace(B, "cat", "dog", "RadioOpen");
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(Active(), A);
  EXPECT_EQ(Memo(*A)->SelStart(), 0);
  Press("ReplaceButton");
  EXPECT_EQ(Text(A), "dog cat cat");
  EXPECT_EQ(Memo(*A)->SelStart(), 4);
  Press("SkipButton");
  EXPECT_EQ(Text(A), "dog cat cat");
  EXPECT_EQ(Memo(*A)->SelStart(), 8);
  // Alt+R in the editor presses Replace; the next occurrence is in b.
  Reactivate();
  QTest::keyClick(Memo(*A), Qt::Key_R, Qt::AltModifier);
  Idle();
  EXPECT_EQ(Text(A), "dog cat dog");
  EXPECT_EQ(Active(), B);
  EXPECT_EQ(Memo(*B)->SelStart(), 0);
  EXPECT_TRUE(PanelShown());
  Prompter.ExpectMessage(NotFound("cat", 1), TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Press("AllButton");
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Text(B), "dog, dog");
  EXPECT_EQ(Text(A), "dog cat dog");  // the skipped one stays
  // The last message took the panel away; nothing is left to press.
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Frame->Search().ReplaceSectionVisible);
  // Each window's changes are its own, unsaved and undoable there.
  EXPECT_EQ(FileText(Home.Path("b.htm")), "cat, cat");
  Item(*B, "Undo1")->trigger();
  EXPECT_EQ(Text(B), "cat, cat");
}

TEST_F(SearchForms, AbortLeavesTheRestUntouched) {
  OpenTwo("cat cat", "cat");
  Replace(B, "cat", "dog", "RadioOpen");
  Press("ReplaceButton");
  Press("AbortButton");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Text(A), "dog cat");
  EXPECT_EQ(Text(B), "cat");
  EXPECT_TRUE(Prompter.Messages().isEmpty()) << Prompter.Messages().join('|').toStdString();
  // Alt+R no longer replaces anything.
  QTest::keyClick(Memo(*A), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(Text(A), "dog cat");
}

TEST_F(SearchForms, ThePanelGoesWithTheLastOccurrenceOfThisFile) {
  OpenTwo("x", "one cat");
  Replace(B, "cat", "dog", "RadioThis");
  ASSERT_TRUE(PanelShown());
  Prompter.ExpectMessage(NotFound("cat", 0));
  Press("ReplaceButton");
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Text(B), "one dog");
  EXPECT_FALSE(PanelShown());
}

TEST_F(SearchForms, ReplaceWithoutPromptChangesEveryOpenWindow) {
  OpenTwo("a^b", "a^b a^b");
  Prompter.ExpectMessage(NotFound("a^b", 1));
  WithDialog<TReplaceForm>(Item(*B, "Replace1"), [&](TReplaceForm& dialog) {
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    EXPECT_FALSE(dialog.CheckBox1->isEnabled());     // replacing always matches case
    TypeInto(dialog.ComboBox1->lineEdit(), "a^^b");  // a caret typed as "^^"
    TypeInto(dialog.Edit2, "c");
    QTest::mouseClick(dialog.TargetFiles()->RadioOpen, Qt::LeftButton);
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);  // no prompt
    QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Enter);
  });
  EXPECT_TRUE(Prompter.Done());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Text(A), "c");
  EXPECT_EQ(Text(B), "c c");
}

TEST_F(SearchForms, TheDialogsRememberTheLastSearchTextScopeAndCase) {
  OpenTwo("cat", "cat");
  Prompter.ExpectMessage(NotFound("ca\t", 1));  // "^t" is a tab: not found anywhere
  Find(B, "ca^t", "RadioOpen", true);
  WithDialog<TFindForm>(Item(*Active(), "Find1"), [&](TFindForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Find");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "ca^t");  // as typed
    EXPECT_EQ(dialog.ComboBox1->count(), 1);
    EXPECT_TRUE(dialog.CheckBox1->isChecked());
    EXPECT_FALSE(dialog.CheckBox2->isChecked());
    EXPECT_TRUE(dialog.TargetFiles()->RadioOpen->isChecked());
    QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
  });
  WithDialog<TReplaceForm>(Item(*Active(), "Replace1"), [&](TReplaceForm& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Find and Replace");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "ca^t");
    EXPECT_EQ(dialog.Edit2->text(), "");
    EXPECT_TRUE(dialog.CheckBox3->isChecked());
    TypeInto(dialog.ComboBox1->lineEdit(), "cat");
    TypeInto(dialog.Edit2, "dog");
    QTest::mouseClick(dialog.TargetFiles()->RadioThis, Qt::LeftButton);
    QTest::mouseClick(dialog.SearchButton, Qt::LeftButton);
  });
  Press("AbortButton");
  WithDialog<TReplaceForm>(Item(*Active(), "Replace1"), [&](TReplaceForm& dialog) {
    EXPECT_EQ(dialog.ComboBox1->currentText(), "cat");
    EXPECT_EQ(dialog.Edit2->text(), "dog");
    EXPECT_TRUE(dialog.TargetFiles()->RadioThis->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  // Cancelled dialogs change nothing.
  EXPECT_EQ(Frame->Search().TypedSearch, "cat");
  EXPECT_EQ(Text(A), "cat");
  EXPECT_EQ(Text(B), "cat");
}

// Pages of both encodings side by side: the UTF-8 page folds Greek,
// Cyrillic and accented letters and selects whole characters, KELVIN SIGN
// as a "k" three bytes long; the Windows-1252 page folds A to Z only.
TEST_F(SearchForms, FindFoldsEveryScriptInAUtf8PageAndOnlyAToZInAWindows1252One) {
  const std::string Utf8Page =
      "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 \xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC "
      "\xE2\x84\xAA caf\xC3\xA9 \xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";
  OpenTwo("CAF\xC9 caf\xE9", QByteArray::fromStdString(Utf8Page));
  ASSERT_EQ(Memo(*B)->Encoding(), TTextEncoding::teUTF8);
  ASSERT_EQ(Memo(*A)->Encoding(), TTextEncoding::teWindows1252);
  Find(B, QString::fromUtf8("\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"), "RadioThis");  // "οδος", final sigma
  EXPECT_EQ(Selected(B), "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3");
  Find(B, QString::fromUtf8("\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"), "RadioThis");  // "жизнь"
  EXPECT_EQ(Selected(B), "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC");
  Reactivate();
  QTest::keyClick(Memo(*B), Qt::Key_F3);
  EXPECT_EQ(Selected(B), "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C");
  Find(B, "K", "RadioThis", false, true);
  EXPECT_EQ(Selected(B), "\xE2\x84\xAA");
  EXPECT_EQ(Memo(*B)->SelStart(), 20);
  Find(B, QString::fromUtf8("CAF\xC3\x89"), "RadioThis");
  EXPECT_EQ(Selected(B), "caf\xC3\xA9");
  // Case sensitive: only the capitals, searched from the top.
  Find(B, QString::fromUtf8("\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC"), "RadioThis", true, true);
  EXPECT_EQ(Memo(*B)->SelStart(), 9);
  Prompter.ExpectMessage(QStringLiteral("The searchstring \"%1\" was not found. mode 0")
                             .arg(QString::fromUtf8("\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC")),
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Item(*B, "FindNext1")->trigger();
  EXPECT_TRUE(Prompter.Done());

  // "é" in a Windows-1252 page is the byte E9, and "É" (C9) no case of it.
  Find(A, QString::fromUtf8("caf\xC3\xA9"), "RadioThis");
  EXPECT_EQ(Memo(*A)->SelStart(), 5);
  EXPECT_EQ(Selected(A), "caf\xE9");
  EXPECT_EQ(Text(A), "CAF\xC9 caf\xE9");
  EXPECT_EQ(Text(B), Utf8Page);
}

// A search text is cut at 255 bytes before the last whole character: 128
// letters "é" (256 bytes) find 127 of them.
TEST_F(SearchForms, ALongSearchTextIsCutBetweenCharacters) {
  std::string letters;
  for (int i = 0; i < 130; ++i) letters += "\xC3\xA9";
  OpenTwo("a", QByteArray::fromStdString("x" + letters));
  ASSERT_EQ(Memo(*B)->Encoding(), TTextEncoding::teUTF8);
  Find(B, QString(128, QChar(0xE9)), "RadioThis");
  EXPECT_EQ(Memo(*B)->SelStart(), 1);
  EXPECT_EQ(Selected(B), letters.substr(0, 254));
}

// The main window's Find and Replace over a project on disk: a closed UTF-8
// page found by its capitals opens with them selected; replacing (which
// matches case) rewrites each page with every other byte as it was,
// invalid ones too.
TEST_F(SearchForms, ProjectFindAndReplaceOnDiskKeepUtf8PagesWhole) {
  Home.WriteFile("P1.INI", "[AllHTML]\r\npages\\one.htm=\r\npages\\two.htm=\r\n");
  const QByteArray one =
      "<meta charset=utf-8>\xFF<p>\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC "
      "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C\xC3";
  const QByteArray two = "caf\xC3\xA9 \xE2\x84\xAA\x80";
  for (const auto& [name, bytes] : {std::pair{"one.htm", one}, std::pair{"two.htm", two}}) {
    QFile f(Page(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  Make();
  WithDialog<TFindForm>(FrameOwnItem("Find1"), [&](TFindForm& dialog) {
    TypeInto(dialog.ComboBox1->lineEdit(), QString::fromUtf8("\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"));
    QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Return);
  });
  TEditForm* found = Active();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(Selected(found), "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC");
  EXPECT_EQ(Memo(*found)->SelStart(), 24);
  Frame->SubWindowOf(found)->close();
  ProcessDeletes();
  ASSERT_EQ(Active(), nullptr);

  Prompter.ExpectMessage(QStringLiteral("The searchstring \"%1\" was not found. mode 2")
                             .arg(QString::fromUtf8("\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C")),
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  WithDialog<TReplaceForm>(FrameOwnItem("Replace1"), [&](TReplaceForm& dialog) {
    TypeInto(dialog.ComboBox1->lineEdit(), QString::fromUtf8("\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"));
    TypeInto(dialog.Edit2, QString::fromUtf8("\xE2\x84\xAA"));
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);  // no prompt
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);
  });
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(FileText(Page("one.htm")),
            "<meta charset=utf-8>\xFF<p>\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC \xE2\x84\xAA\xC3");
  EXPECT_EQ(FileText(Page("one.BAK")), one);
  EXPECT_EQ(FileText(Page("two.htm")), two);
  EXPECT_FALSE(QFile::exists(Page("two.BAK")));
}

// The Find dialog with a Cyrillic search text over a UTF-8 page, and the
// page with the occurrence selected, as pictures to look at.
TEST_F(SearchForms, Screenshots) {
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  OpenTwo("a",
          "<p>\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 caf\xC3\xA9 \xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC "
          "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C</p>");
  Frame->resize(900, 500);
  WithDialog<TFindForm>(Item(*B, "Find1"), [&](TFindForm& dialog) {
    TypeInto(dialog.ComboBox1->lineEdit(), QString::fromUtf8("\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C"));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(dir + "/find-utf8.png"));
    QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Return);
  });
  EXPECT_EQ(Selected(B), "\xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC");
  Idle();
  EXPECT_TRUE(Frame->grab().save(dir + "/found-utf8.png"));
}

TEST_F(SearchForms, TheMainWindowSearchesTheWholeProjectOnly) {
  Make();
  // No page is listed in the project yet.
  Prompter.ExpectMessage(searchtexts::ProjectEmpty, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  WithDialog<TFindForm>(FrameItem("Find1"), [&](TFindForm& dialog) {
    EXPECT_FALSE(dialog.TargetFiles()->RadioThis->isEnabled());
    EXPECT_FALSE(dialog.TargetFiles()->RadioOpen->isEnabled());
    EXPECT_TRUE(dialog.TargetFiles()->RadioProject->isChecked());
    TypeInto(dialog.ComboBox1->lineEdit(), "cat");
    QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Return);
  });
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Frame->Search().SearchMode, TSearchMode::smProjectFiles);
  Prompter.ExpectMessage(searchtexts::ProjectEmpty, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  WithDialog<TReplaceForm>(FrameItem("Replace1"), [&](TReplaceForm& dialog) {
    EXPECT_TRUE(dialog.TargetFiles()->RadioProject->isChecked());
    EXPECT_FALSE(dialog.TargetFiles()->RadioThis->isEnabled());
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);
  });
  EXPECT_TRUE(Prompter.Done());
}

// The main window's Replace without prompt over a project on disk: the page
// open in an editor window changes there only (undoable, the file as it
// was), the missing one is reported and dropped from the list, the others
// are rewritten with their backups, a page without the text stays as it was.
TEST_F(SearchForms, TheMainWindowsReplaceChangesOpenPagesInTheirWindowsAndTheOthersOnDisk) {
  Home.WriteFile("P1.INI",
                 "[AllHTML]\r\npages\\one.htm=\r\npages\\open.htm=\r\npages\\gone.htm=\r\npages\\plain.htm=\r\n"
                 "pages\\two.htm=\r\n");
  const QMap<QString, QByteArray> Pages{
      {"one.htm", "a cat, a cat"}, {"open.htm", "the cat"}, {"plain.htm", "no such animal"}, {"two.htm", "cat"}};
  for (auto it = Pages.begin(); it != Pages.end(); ++it) {
    QFile f(Page(it.key()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(it.value());
  }
  // Put back in the past, so that a rewrite would show.
  const utimbuf past{946684800, 946684800};
  ::utime(QFile::encodeName(Page("plain.htm")).constData(), &past);
  struct stat plainBefore {};
  ::stat(QFile::encodeName(Page("plain.htm")).constData(), &plainBefore);
  Make();
  TEditForm* open = OpenFile(Page("open.htm"));
  ASSERT_NE(open, nullptr);

  Prompter.ExpectMessage(Page("gone.htm") + " does not exist anymore and has been removed from the projectlist.",
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage(NotFound("cat", 2), TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  QAction* replace = FrameOwnItem("Replace1");
  ASSERT_NE(replace, nullptr);
  EXPECT_TRUE(replace->isEnabled());
  WithDialog<TReplaceForm>(replace, [&](TReplaceForm& dialog) {
    EXPECT_TRUE(dialog.TargetFiles()->RadioProject->isChecked());
    EXPECT_FALSE(dialog.TargetFiles()->RadioThis->isEnabled());
    TypeInto(dialog.ComboBox1->lineEdit(), "cat");
    TypeInto(dialog.Edit2, "dog");
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);  // no prompt
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);
  });
  EXPECT_TRUE(Prompter.Done());
  EXPECT_FALSE(PanelShown());

  EXPECT_EQ(Text(open), "the dog");
  EXPECT_EQ(FileText(Page("open.htm")), "the cat");
  EXPECT_FALSE(QFile::exists(Page("open.BAK")));
  EXPECT_EQ(FileText(Page("one.htm")), "a dog, a dog");
  EXPECT_EQ(FileText(Page("one.BAK")), "a cat, a cat");
  EXPECT_EQ(FileText(Page("two.htm")), "dog");
  EXPECT_EQ(FileText(Page("two.BAK")), "cat");
  struct stat plainAfter {};
  ::stat(QFile::encodeName(Page("plain.htm")).constData(), &plainAfter);
  EXPECT_EQ(plainAfter.st_ino, plainBefore.st_ino);
  EXPECT_EQ(plainAfter.st_mtime, plainBefore.st_mtime);
  EXPECT_EQ(QDir(Root() + "/pages").entryList(QDir::Files, QDir::Name),
            QStringList({"one.BAK", "one.htm", "open.htm", "plain.htm", "two.BAK", "two.htm"}));
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadSection("AllHTML"),
            QStringList({"pages\\one.htm", "pages\\open.htm", "pages\\plain.htm", "pages\\two.htm"}));

  // The window's change is its own, undone there; the file was never touched.
  Item(*open, "Undo1")->trigger();
  EXPECT_EQ(Text(open), "the cat");
  EXPECT_EQ(FileText(Page("open.htm")), "the cat");
}

TEST_F(SearchForms, TheMainWindowsReplaceWithoutPromptSaysAnEmptyProjectIsEmpty) {
  Make();
  Prompter.ExpectMessage(searchtexts::ProjectEmpty, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  WithDialog<TReplaceForm>(FrameItem("Replace1"), [&](TReplaceForm& dialog) {
    TypeInto(dialog.ComboBox1->lineEdit(), "cat");
    QTest::mouseClick(dialog.CheckBox3, Qt::LeftButton);  // no prompt
    QTest::keyClick(dialog.Edit2, Qt::Key_Return);
  });
  EXPECT_TRUE(Prompter.Done());
}

}  // namespace
}  // namespace vesnor::test
