/*
 * Drives the real string dialog with simulated keys and mouse clicks. The tests check that the OK
 * button follows the text, that a masked field shows asterisks while Answer returns the typed
 * text, and that the prompter opens this dialog modally. GetString blocks in a modal loop, so each
 * prompter test first queues a zero-delay timer. The timer's lambda runs inside that loop, finds
 * the active dialog, checks it and closes it with a button.
 */
#include "platform/GetStringForm.h"

#include "platform/QtPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(GetStringForm, OkNeedsText) {
  TGetStringForm form;
  form.setWindowTitle("New Project Name");
  form.show();
  // Text is required by default, so OK stays disabled until the field holds a character.
  EXPECT_FALSE(form.OKButton->isEnabled());
  QTest::keyClicks(form.Edit1, "ab");
  EXPECT_TRUE(form.OKButton->isEnabled());
  QTest::keyClick(form.Edit1, Qt::Key_Backspace);
  QTest::keyClick(form.Edit1, Qt::Key_Backspace);
  EXPECT_FALSE(form.OKButton->isEnabled());
  QTest::keyClicks(form.Edit1, "Site");
  EXPECT_EQ(form.Answer(), "Site");
}

TEST(GetStringForm, WithoutRequireTextAnEmptyAnswerCanBeConfirmed) {
  TGetStringForm form;
  // Turning RequireText off enables OK even for an empty field.
  form.Logic().RequireText = false;
  form.show();
  EXPECT_TRUE(form.OKButton->isEnabled());
}

TEST(GetStringForm, MaskedFieldShowsAsterisksAndKeepsTheText) {
  TGetStringForm form;
  form.Logic().RequireText = false;
  form.SetMasked();
  form.show();
  QTest::keyClicks(form.Edit1, "secret");
  // The field shows one asterisk per character, while edits at the caret go into the hidden
  // answer.
  EXPECT_EQ(form.Edit1->text(), "******");
  QTest::keyClick(form.Edit1, Qt::Key_Left);
  QTest::keyClick(form.Edit1, Qt::Key_Left);
  QTest::keyClicks(form.Edit1, "X");
  EXPECT_EQ(form.Answer(), "secrXet");
  QTest::keyClick(form.Edit1, Qt::Key_Backspace);
  // Backspace removes the "X" before the caret and Delete removes the "e" after it, turning
  // "secrXet" into "secrt" with the caret at 4.
  QTest::keyClick(form.Edit1, Qt::Key_Delete);
  EXPECT_EQ(form.Answer(), "secrt");
  EXPECT_EQ(form.Edit1->text(), "*****");
  EXPECT_EQ(form.Edit1->cursorPosition(), 4);
  QTest::keyClick(form.Edit1, Qt::Key_Home);
  QTest::keyClicks(form.Edit1, "1");
  EXPECT_EQ(form.Answer(), "1secrt");
  form.Edit1->selectAll();
  // Typing over a full selection replaces the whole answer with "z".
  QTest::keyClicks(form.Edit1, "z");
  EXPECT_EQ(form.Answer(), "z");
  form.Edit1->setCursorPosition(0);  // a click before the first asterisk
  QTest::keyClicks(form.Edit1, "y");
  EXPECT_EQ(form.Answer(), "yz");
}

TEST(GetStringForm, PrompterAsksThroughTheForm) {
  TQtPrompter prompter;
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TGetStringForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Password");
    QTest::keyClicks(form->Edit1, "pw");
    EXPECT_EQ(form->Edit1->text(), "**");
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  TTextRequest request;
  request.Caption = "Password";
  request.RequireText = false;
  request.Masked = true;
  EXPECT_EQ(prompter.GetString(request), QString("pw"));

  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TGetStringForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Edit1->text(), "old");
    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
  });
  // Cancel gives std::nullopt, not the prefilled text.
  EXPECT_EQ(prompter.GetString({"New Project Name", "old", true, false, {}}), std::nullopt);
}

TEST(GetStringForm, PrompterShowsTheQuestionUnderATitleOfItsOwn) {
  TQtPrompter prompter;
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TGetStringForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Goto Line Number");
    // Without a Title the Caption becomes the window title, as above. With a Title, the Caption
    // moves into the Prompt label.
    EXPECT_TRUE(form->Prompt->isVisible());
    EXPECT_EQ(form->Prompt->text(), "Enter Line Number");
    EXPECT_EQ(form->Edit1->text(), "4");
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  TTextRequest request;
  request.Title = "Goto Line Number";
  request.Caption = "Enter Line Number";
  request.Text = "4";
  EXPECT_EQ(prompter.GetString(request), QString("4"));
}

}  // namespace
}  // namespace vesnor
