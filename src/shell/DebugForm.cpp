/*
 * Builds the debug window: a separate top-level window, 400 by 300 pixels, filled edge to edge by
 * one read-only memo.
 */
#include "shell/DebugForm.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vesnor {

TDebugForm::TDebugForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("DebugForm");
  setWindowTitle(QStringLiteral("Debug"));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  resize(400, 300);
}

}  // namespace vesnor
