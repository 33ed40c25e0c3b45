// The question where a file is to be saved.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace chart {

// Asks for the name of a file to save to, offering `suggested` and the dialog's `filters`;
// returns the name, or an empty text when the user gives up.
using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& suggested, const QString& filters)>;

// The system's save dialog.
QString ChooseSaveFileByDialog(QWidget* parent, const QString& suggested, const QString& filters);

}  // namespace chart
