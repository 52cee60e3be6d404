#pragma once
// Pieces the markup dialogs share: the OK and Cancel row, a check box that
// switches its companion controls on and off, and the place on the screen.

#include <QString>

#include <initializer_list>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QWidget;

namespace vesnor {

// OK (the default button) and Cancel, named "OKButton" and "CancelButton",
// accepting and rejecting dialog.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

// A check box named name; its companions are enabled only while it is ticked.
QCheckBox* SwitchBox(const QString& caption, const QString& name, bool checked,
                     std::initializer_list<QWidget*> companions, QWidget* parent);

// Centres window on the screen its parent is on (or the primary screen).
void CentreOnScreen(QWidget* window);

}  // namespace vesnor
