// The curves of the errors window's two charts: which ones, in the order they are drawn, the
// value each takes from a sample's errors or a degree's maxima, and what its legend entry's
// tooltip says.
#pragma once

#include <QString>
#include <vector>

#include "core/ErrorSweep.h"
#include "core/ExactReference.h"
#include "core/Forms.h"
#include "core/UnboundedDouble.h"
#include "ui/SeriesStyle.h"

namespace ui {

// The samples tab: the method and data errors, the rounding errors of the forms computed, then
// their whole errors.
std::vector<Curve> SampleCurves(core::FormSet forms);
// The sweep tab: the method and data errors, the rounding errors of forms 1 and 2 that are
// computed, the forms' difference while both are, then the barycentric form's rounding error
// when it is computed.
std::vector<Curve> SweepCurves(core::FormSet forms);

// Whether the curve is a form's whole error L − F*: those are hidden at start.
bool IsWholeError(Curve curve);

// The curve's value in a sample's errors, and in a degree's maxima (0 for a curve the sweep does
// not have).
core::UnboundedDouble ValueOf(const core::SampleErrors& errors, Curve curve);
core::UnboundedDouble ValueOf(const core::ErrorMaxima& maxima, Curve curve);

// What the legend entry's tooltip says of the curve: its formula and what it is, in the sweep as
// the largest over the samples of each degree.
QString LegendTip(Curve curve, bool inSweep);

}  // namespace ui
