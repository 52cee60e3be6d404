#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace vesnor {

// A window holding one memo, created at start and kept hidden; diagnostic
// text can be appended to it and the window shown when needed.
class TDebugForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDebugForm(QWidget* parent = nullptr);
  QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace vesnor
