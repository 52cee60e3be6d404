/*
 * Each Expect or Answer call appends one TAnswer to a queue. Each prompt method builds a
 * TPromptRecord, passes it to Take and turns the answer it gets back into the dialog's result.
 * Take records every prompt in History before checking it, so the history also holds prompts that
 * failed. When Take reports a failure, the prompt methods answer as a cancelled dialog would:
 * mrCancel, an empty file list or nullopt. Answers still in the queue are reported when the
 * prompter is destroyed.
 */
#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace vesnor::test {

namespace {

const char* KindName(TPromptKind kind) {
  switch (kind) {
    case TPromptKind::Message:
      return "message";
    case TPromptKind::Open:
      return "open dialog";
    case TPromptKind::Save:
      return "save dialog";
    case TPromptKind::Directory:
      return "directory picker";
    case TPromptKind::Color:
      return "colour dialog";
    case TPromptKind::Font:
      return "font dialog";
    case TPromptKind::Text:
      return "text question";
  }
  // This is reached only for a value outside the enumerators.
  return "?";
}

}  // namespace

// Each leftover answer is reported as its own failure, so a test that stops prompting early names
// every prompt it skipped.
TScriptedPrompter::~TScriptedPrompter() {
  for (const TAnswer& a : Script_)
    ADD_FAILURE() << "scripted " << KindName(a.Kind) << " never asked: \"" << a.ExpectedText.toStdString() << "\"";
}

TScriptedPrompter& TScriptedPrompter::ExpectMessage(const QString& text, TModalResult answer) {
  // Type and buttons stay unset, so Take checks only the text of this message.
  Script_.push_back({TPromptKind::Message, text, std::nullopt, std::nullopt, answer, {}, {}, {}, {}});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::ExpectMessage(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                                    TModalResult answer) {
  Script_.push_back({TPromptKind::Message, text, type, buttons, answer, {}, {}, {}, {}});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerOpen(QStringList files) {
  TAnswer a{TPromptKind::Open, {}, {}, {}, TModalResult::mrOk, std::move(files), {}, {}, {}};
  Script_.push_back(std::move(a));
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerSave(std::optional<QString> file) {
  // Save, directory and text answers all share the Name field, and a nullopt there is handed back
  // unchanged.
  Script_.push_back({TPromptKind::Save, {}, {}, {}, TModalResult::mrOk, {}, std::move(file), {}, {}});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerDirectory(std::optional<QString> dir) {
  Script_.push_back({TPromptKind::Directory, {}, {}, {}, TModalResult::mrOk, {}, std::move(dir), {}, {}});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerColor(std::optional<TColorDialogResult> color) {
  Script_.push_back({TPromptKind::Color, {}, {}, {}, TModalResult::mrOk, {}, {}, std::move(color), {}});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerFont(std::optional<TFontSpec> font) {
  Script_.push_back({TPromptKind::Font, {}, {}, {}, TModalResult::mrOk, {}, {}, {}, std::move(font)});
  return *this;
}

TScriptedPrompter& TScriptedPrompter::AnswerText(std::optional<QString> text, const QString& expectedCaption) {
  // The caption is kept as the expected text, so an empty caption accepts any question.
  Script_.push_back({TPromptKind::Text, expectedCaption, {}, {}, TModalResult::mrOk, {}, std::move(text), {}, {}});
  return *this;
}

QStringList TScriptedPrompter::Messages() const {
  QStringList texts;
  for (const TPromptRecord& r : History_)
    if (r.Kind == TPromptKind::Message) texts << r.Text;
  return texts;
}

std::optional<TScriptedPrompter::TAnswer> TScriptedPrompter::Take(const TPromptRecord& record) {
  History_.push_back(record);
  if (Script_.empty()) {
    ADD_FAILURE() << "unexpected " << KindName(record.Kind) << ": \"" << record.Text.toStdString() << "\"";
    return std::nullopt;
  }
  TAnswer answer = Script_.front();
  // The scripted answer is used up even when its kind does not match, so later prompts are
  // compared with the answers after it.
  Script_.pop_front();
  if (answer.Kind != record.Kind) {
    ADD_FAILURE() << "expected a " << KindName(answer.Kind) << " (\"" << answer.ExpectedText.toStdString()
                  << "\"), got a " << KindName(record.Kind) << ": \"" << record.Text.toStdString() << "\"";
    return std::nullopt;
  }
  // The text, type and button checks are EXPECTs: a mismatch fails the test, but the answer is
  // still returned and the code under test goes on.
  if (!answer.ExpectedText.isEmpty()) {
    EXPECT_EQ(record.Text.toStdString(), answer.ExpectedText.toStdString());
  }
  if (answer.ExpectedType) {
    EXPECT_EQ(int(record.Type), int(*answer.ExpectedType)) << record.Text.toStdString();
  }
  if (answer.ExpectedButtons) {
    EXPECT_EQ(record.Buttons, *answer.ExpectedButtons) << record.Text.toStdString();
  }
  return answer;
}

TModalResult TScriptedPrompter::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                           const QString& caption) {
  TPromptRecord r{TPromptKind::Message, text, type, buttons, caption, {}, {}, {}, {}};
  const auto answer = Take(r);
  return answer ? answer->Result : TModalResult::mrCancel;
}

TModalResult TScriptedPrompter::MessageDlgDefault(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                                  TMsgDlgBtn defaultButton, const QString& caption) {
  // The default button is recorded for tests to read in History, but Take does not check it.
  TPromptRecord r{TPromptKind::Message, text, type, buttons, caption, {}, {}, {}, {}, defaultButton};
  const auto answer = Take(r);
  return answer ? answer->Result : TModalResult::mrCancel;
}

// The multiSelect flag is neither recorded nor checked; the scripted files are returned as given.
QStringList TScriptedPrompter::OpenDialog(const TFileDialogRequest& request, bool) {
  TPromptRecord r{TPromptKind::Open, request.Title, {}, {}, {}, request, {}, {}, {}};
  const auto answer = Take(r);
  return answer ? answer->Files : QStringList{};
}

std::optional<QString> TScriptedPrompter::SaveDialog(const TFileDialogRequest& request) {
  TPromptRecord r{TPromptKind::Save, request.Title, {}, {}, {}, request, {}, {}, {}};
  const auto answer = Take(r);
  return answer ? answer->Name : std::nullopt;
}

std::optional<QString> TScriptedPrompter::SelectDirectory(const QString& caption, const QString& startDir) {
  TPromptRecord r{TPromptKind::Directory, caption, {}, {}, {}, {}, {}, {}, {}};
  // The starting directory goes into the file request's InitialDir, because the record has no
  // field of its own for it.
  r.File.InitialDir = startDir;
  const auto answer = Take(r);
  return answer ? answer->Name : std::nullopt;
}

std::optional<TColorDialogResult> TScriptedPrompter::ColorDialog(const TColorDialogRequest& request) {
  TPromptRecord r{TPromptKind::Color, {}, {}, {}, {}, {}, request, {}, {}};
  const auto answer = Take(r);
  return answer ? answer->Color : std::nullopt;
}

std::optional<TFontSpec> TScriptedPrompter::FontDialog(const TFontSpec& initial) {
  // The initial font's name serves as the record's text, which the mismatch reports show.
  TPromptRecord r{TPromptKind::Font, initial.Name, {}, {}, {}, {}, {}, initial, {}};
  const auto answer = Take(r);
  return answer ? answer->Font : std::nullopt;
}

std::optional<QString> TScriptedPrompter::GetString(const TTextRequest& request) {
  TPromptRecord r{TPromptKind::Text, request.Caption, {}, {}, {}, {}, {}, {}, request};
  const auto answer = Take(r);
  return answer ? answer->Name : std::nullopt;
}

}  // namespace vesnor::test
