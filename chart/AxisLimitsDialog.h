// A small modal dialog for the axes' limits: four fields filled with the limits shown, and a
// message inside the dialog for a value it refuses. OK closes it only for four sound limits.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "chart/AxisLimits.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace chart {

class AxisLimitsDialog : public QDialog {
  Q_OBJECT

public:
  AxisLimitsDialog(const AxisLimits& shown, bool logarithmicY, const AxisLimitsTexts& texts,
                   QWidget* parent = nullptr);

  QLineEdit* Edit(AxisLimits::Field field) const { return edits_[static_cast<std::size_t>(field)]; }
  QPushButton* OkButton() const { return ok_; }
  // Why the last OK was refused; empty before and once the limits are sound.
  QString Message() const;
  // The limits typed, once the dialog has been accepted.
  const AxisLimits& Limits() const { return limits_; }

  void accept() override;

private:
  std::array<QLineEdit*, AxisLimits::kFields> edits_{};
  QLabel* message_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool logarithmicY_;
  AxisLimitsTexts texts_;
  AxisLimits limits_;
};

// Asks for new limits, starting from those shown; none when the user cancels.
std::optional<AxisLimits> AskAxisLimits(QWidget* parent, const AxisLimits& shown, bool logarithmicY,
                                        const AxisLimitsTexts& texts);

}  // namespace chart
