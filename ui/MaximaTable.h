// The errors window's maxima: one row per error, with its name, its largest absolute value and
// the x where it lies, in a small read-only table that takes the height of its rows and no more.
#pragma once

#include <QStringList>
#include <QTableWidget>

namespace ui {

class MaximaTable : public QTableWidget {
  Q_OBJECT

public:
  // The column headers, for tests and the picture's caption.
  static QStringList ColumnTitles();

  // One row per name, in the given order, with empty values.
  MaximaTable(const QStringList& rowNames, QWidget* parent);

  // One row per name from now on: the rows that stay keep their values, new ones are empty.
  void SetRowNames(const QStringList& rowNames);
  // Sets the texts of the row's value and place.
  void SetRow(int row, const QString& largest, const QString& where);
  // Empties every row's value and place.
  void ClearValues();
  // The header and the rows, each a line with its cells separated by tabs.
  QStringList Lines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

private:
  QString Cell(int row, int column) const;
  void FitHeight();
};

}  // namespace ui
