/*
 * Blocks in Qt's modal save dialog; the empty caption leaves its title to Qt.
 */
#include "chart/SaveFileChooser.h"

#include <QFileDialog>

namespace chart {

QString ChooseSaveFileByDialog(QWidget* parent, const QString& suggested, const QString& filters) {
  return QFileDialog::getSaveFileName(parent, QString(), suggested, filters);
}

}  // namespace chart
