// The parts of the errors window its tests look at and press, found by their kind and name, and
// the curves of its tabs in the order of their series.
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <stdexcept>
#include <string>

#include "ui/ErrorTab.h"
#include "ui/ErrorView.h"
#include "ui/MaximaTable.h"
#include "ui/SeriesStyle.h"

namespace testing_support {

// The errors the samples are split into; the sweep's curves of the default forms; the forms'
// whole errors.
inline constexpr ui::Curve kErrorParts[] = {ui::Curve::MethodError, ui::Curve::DataError,
                                            ui::Curve::Form1Error, ui::Curve::Form2Error};
inline constexpr ui::Curve kSweepParts[] = {ui::Curve::MethodError, ui::Curve::DataError,
                                            ui::Curve::Form1Error, ui::Curve::Form2Error,
                                            ui::Curve::FormsDifference};
inline constexpr ui::Curve kWholeErrors[] = {ui::Curve::Form1Total, ui::Curve::Form2Total,
                                             ui::Curve::BarycentricTotal};

// The child of that kind (and name, when given); throws for none, which fails the test.
template <typename Part>
Part& PartOf(const QObject& parent, const char* name = nullptr) {
  Part* part = name == nullptr ? parent.findChild<Part*>()
                               : parent.findChild<Part*>(QString::fromLatin1(name));
  if (part == nullptr) throw std::logic_error(std::string("no such part: ") + (name ? name : "?"));
  return *part;
}

inline QTabWidget& Tabs(const ui::ErrorView& view) { return PartOf<QTabWidget>(view); }
inline ui::MaximaTable& MaximaOf(const ui::ErrorView& view) {
  return PartOf<ui::MaximaTable>(view.SamplesTab());
}
inline QLabel& BuildFirstOf(const ui::ErrorView& view) {
  return PartOf<QLabel>(view.SamplesTab(), "buildFirst");
}
inline QPushButton& SweepStart(const ui::ErrorView& view) {
  return PartOf<QPushButton>(view.SweepTab(), "start");
}
inline QPushButton& SweepCancel(const ui::ErrorView& view) {
  return PartOf<QPushButton>(view.SweepTab(), "cancel");
}
inline QProgressBar& ProgressOf(const ui::ErrorTab& tab) { return PartOf<QProgressBar>(tab); }
inline QLabel& StatusOf(const ui::ErrorTab& tab) { return PartOf<QLabel>(tab, "status"); }

}  // namespace testing_support
