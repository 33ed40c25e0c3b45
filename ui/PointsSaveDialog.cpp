/*
 * Runs one save of points from the question to the remembered folder; the caller supplies both the
 * chooser and the writing.
 */
#include "ui/PointsSaveDialog.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "chart/SaveFolder.h"

namespace ui {

void SavePointsThroughDialog(QWidget* parent, const chart::SaveFileChooser& choose,
                             const QString& name, const std::function<void(const QString&)>& save) {
  const QString path =
      choose(parent, chart::SuggestedSavePath(name, QStandardPaths::DocumentsLocation),
             QCoreApplication::translate("Saving", "Точки CSV (*.csv)"));
  if (path.isEmpty()) return;
  save(path);
  // Last, so that an exception from the write skips it.
  chart::RememberSaveFolder(path);
}

}  // namespace ui
