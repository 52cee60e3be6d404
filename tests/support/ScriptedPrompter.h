#pragma once
// A prompter for tests: every prompt is recorded, checked against the next
// scripted answer (kind and, when given, exact text) and answered from it.
// A prompt nobody scripted, or a scripted answer left over at the end, fails
// the running test.

#include "platform/Prompter.h"

#include <deque>
#include <vector>

namespace vesnor::test {

enum class TPromptKind { Message, Open, Save, Directory, Color, Font, Text };

struct TPromptRecord {
  TPromptKind Kind;
  QString Text;  // message text, dialog title, directory caption or question
  TMsgDlgType Type = TMsgDlgType::mtCustom;
  TMsgDlgButtons Buttons = 0;
  QString Caption;
  TFileDialogRequest File;
  TColorDialogRequest Color;
  TFontSpec Font;
  TTextRequest TextRequest;
  TMsgDlgBtn DefaultButton = TMsgDlgBtn(0);  // the button Enter presses; 0: the dialog's own choice
};

class TScriptedPrompter : public TPrompter {
 public:
  ~TScriptedPrompter() override;

  // Script the next prompts, in order. An empty expected text matches any text.
  TScriptedPrompter& ExpectMessage(const QString& text, TModalResult answer = TModalResult::mrOk);
  TScriptedPrompter& ExpectMessage(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, TModalResult answer);
  TScriptedPrompter& AnswerOpen(QStringList files);
  TScriptedPrompter& AnswerSave(std::optional<QString> file);
  TScriptedPrompter& AnswerDirectory(std::optional<QString> dir);
  TScriptedPrompter& AnswerColor(std::optional<TColorDialogResult> color);
  TScriptedPrompter& AnswerFont(std::optional<TFontSpec> font);
  TScriptedPrompter& AnswerText(std::optional<QString> text, const QString& expectedCaption = {});

  // Everything asked so far, in order.
  const std::vector<TPromptRecord>& History() const { return History_; }
  QStringList Messages() const;
  bool Done() const { return Script_.empty(); }

  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override;
  TModalResult MessageDlgDefault(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                 TMsgDlgBtn defaultButton, const QString& caption = {}) override;
  QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) override;
  std::optional<QString> SaveDialog(const TFileDialogRequest& request) override;
  std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) override;
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) override;
  std::optional<TFontSpec> FontDialog(const TFontSpec& initial) override;
  std::optional<QString> GetString(const TTextRequest& request) override;

 private:
  struct TAnswer {
    TPromptKind Kind;
    QString ExpectedText;
    std::optional<TMsgDlgType> ExpectedType;
    std::optional<TMsgDlgButtons> ExpectedButtons;
    TModalResult Result = TModalResult::mrOk;
    QStringList Files;
    std::optional<QString> Name;
    std::optional<TColorDialogResult> Color;
    std::optional<TFontSpec> Font;
  };

  // Records the prompt and hands out the scripted answer, or nullopt after
  // reporting a failure.
  std::optional<TAnswer> Take(const TPromptRecord& record);

  std::deque<TAnswer> Script_;
  std::vector<TPromptRecord> History_;
};

}  // namespace vesnor::test
