/*
 * Answers a chart's tooltip events by turning the pointer's position into a legend row and the row
 * into the caller's text.
 */
#include "ui/LegendTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <utility>

#include "chart/TChart.h"

namespace ui {
namespace {

class LegendTips final : public QObject {
public:
  LegendTips(chart::TChart& chart, std::function<QString(int)> tipOf)
      : QObject(&chart), chart_(chart), tipOf_(std::move(tipOf)) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &chart_ || event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const int index = chart_.LegendEntryAt(help->pos());
    const QString tip = index >= 0 ? tipOf_(index) : QString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
    } else {
      // Stays while the pointer is on the row, and goes when it leaves it.
      QToolTip::showText(help->globalPos(), tip, &chart_, chart_.LegendEntryRect(index));
    }
    // Consumed even without a tip, so nothing else answers the event.
    return true;
  }

private:
  chart::TChart& chart_;
  std::function<QString(int)> tipOf_;
};

}  // namespace

void ExplainLegendEntries(chart::TChart& chart, std::function<QString(int index)> tipOf) {
  // The function is kept as long as the chart, so whatever it captures by reference must live that
  // long.
  chart.installEventFilter(new LegendTips(chart, std::move(tipOf)));
}

}  // namespace ui
