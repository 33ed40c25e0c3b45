// The question where points are to be saved as CSV, shared by the windows that save points.
#pragma once

#include <QString>
#include <functional>

#include "chart/SaveFileChooser.h"

class QWidget;

namespace ui {

// Asks through `choose` for a CSV file, offering `name` in the folder of the last save (the
// documents folder the first time), writes it with `save` and keeps its folder for the next
// question; nothing when the user gives up. What `save` throws goes to the caller, the folder
// kept as it was.
void SavePointsThroughDialog(QWidget* parent, const chart::SaveFileChooser& choose,
                             const QString& name, const std::function<void(const QString&)>& save);

}  // namespace ui
