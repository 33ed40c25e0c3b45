/*
 * Keeps a text item in every cell of a three-column table, so that later updates only change the
 * text of items that exist. The constructor settles the look and then hands the names to
 * SetRowNames, which creates the items and refits the height. SetRow and ClearValues write into
 * those items, and Lines reads them back as text.
 */
#include "ui/MaximaTable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <algorithm>

namespace ui {

QStringList MaximaTable::ColumnTitles() {
  return {QCoreApplication::translate("ErrorsWindow", "погрешность"),
          QCoreApplication::translate("ErrorsWindow", "наибольшая по модулю"),
          QCoreApplication::translate("ErrorsWindow", "при x")};
}

MaximaTable::MaximaTable(const QStringList& rowNames, QWidget* parent)
    : QTableWidget(0, 3, parent) {
  setHorizontalHeaderLabels(ColumnTitles());
  verticalHeader()->setVisible(false);
  // Rows as high as a line of text and a little room: the table stays compact.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  SetRowNames(rowNames);
}

void MaximaTable::SetRowNames(const QStringList& rowNames) {
  // Taken before setRowCount, after which the old count is gone. With 4 rows and 6 names it is 4:
  // rows 0 to 3 are only renamed, rows 4 and 5 get new items.
  const int kept = std::min(rowCount(), static_cast<int>(rowNames.size()));
  setRowCount(static_cast<int>(rowNames.size()));
  for (int row = 0; row < rowCount(); ++row) {
    if (row < kept) {
      item(row, 0)->setText(rowNames[row]);
      continue;
    }
    setItem(row, 0, new QTableWidgetItem(rowNames[row]));
    for (int column = 1; column < 3; ++column) setItem(row, column, new QTableWidgetItem);
  }
  FitHeight();
}

void MaximaTable::SetRow(int row, const QString& largest, const QString& where) {
  // The row must exist, from 0 to rowCount() − 1: item() returns null outside the table.
  item(row, 1)->setText(largest);
  item(row, 2)->setText(where);
}

void MaximaTable::ClearValues() {
  for (int row = 0; row < rowCount(); ++row) SetRow(row, QString(), QString());
}

QString MaximaTable::Cell(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->text() : QString();
}

QStringList MaximaTable::Lines() const {
  QStringList lines{ColumnTitles().join(QLatin1Char('\t'))};
  for (int row = 0; row < rowCount(); ++row) {
    lines << QStringList{Cell(row, 0), Cell(row, 1), Cell(row, 2)}.join(QLatin1Char('\t'));
  }
  return lines;
}

QSize MaximaTable::sizeHint() const {
  // The frame counts twice, above and below: a header of 24, four rows of 20 and a frame of 1 give
  // 24 + 80 + 2 = 106.
  const int height =
      horizontalHeader()->sizeHint().height() + verticalHeader()->length() + 2 * frameWidth();
  return {QTableWidget::sizeHint().width(), height};
}

void MaximaTable::FitHeight() { setFixedHeight(sizeHint().height()); }

}  // namespace ui
