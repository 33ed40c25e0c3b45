/*
 * Maps the set of computed forms to lists of curves, and each curve to its number and its tooltip.
 * The two list builders fix the drawing order, and the ValueOf overloads then read the field that
 * belongs to a curve from one sample's errors or from one degree's maxima. A new curve needs a
 * case in the matching ValueOf, or it silently reads as the default value.
 */
#include "ui/ErrorCurves.h"

#include <QCoreApplication>

namespace ui {

namespace {

Curve ErrorCurveOf(core::FormId id) {
  switch (id) {
    case core::FormId::Form1:
      return Curve::Form1Error;
    case core::FormId::Form2:
      return Curve::Form2Error;
    default:
      // The barycentric form, and any form added later without a case of its own.
      return Curve::BarycentricError;
  }
}

Curve TotalCurveOf(core::FormId id) {
  switch (id) {
    case core::FormId::Form1:
      return Curve::Form1Total;
    case core::FormId::Form2:
      return Curve::Form2Total;
    default:
      return Curve::BarycentricTotal;
  }
}

}  // namespace

std::vector<Curve> SampleCurves(core::FormSet forms) {
  std::vector<Curve> curves{Curve::MethodError, Curve::DataError};
  for (const core::FormDescriptor& form : forms) curves.push_back(ErrorCurveOf(form.id));
  // A second pass, so that the whole errors follow all the rounding errors: forms 1 and 2 give
  // method, data, two rounding errors, then two totals.
  for (const core::FormDescriptor& form : forms) curves.push_back(TotalCurveOf(form.id));
  return curves;
}

std::vector<Curve> SweepCurves(core::FormSet forms) {
  std::vector<Curve> curves{Curve::MethodError, Curve::DataError};
  if (forms.Has(core::FormId::Form1)) curves.push_back(Curve::Form1Error);
  if (forms.Has(core::FormId::Form2)) curves.push_back(Curve::Form2Error);
  // The difference needs both forms; with form 2 and the barycentric one alone the list is method,
  // data, form 2, barycentric.
  if (forms.Has(core::FormId::Form1) && forms.Has(core::FormId::Form2)) {
    curves.push_back(Curve::FormsDifference);
  }
  if (forms.Has(core::FormId::Barycentric)) curves.push_back(Curve::BarycentricError);
  return curves;
}

bool IsWholeError(Curve curve) {
  return curve == Curve::Form1Total || curve == Curve::Form2Total ||
         curve == Curve::BarycentricTotal;
}

core::UnboundedDouble ValueOf(const core::SampleErrors& errors, Curve curve) {
  switch (curve) {
    case Curve::MethodError:
      return errors.method;
    case Curve::DataError:
      return errors.data;
    case Curve::Form1Error:
      return errors.form1;
    case Curve::Form2Error:
      return errors.form2;
    case Curve::BarycentricError:
      return errors.form3;
    case Curve::Form1Total:
      return errors.total1;
    case Curve::Form2Total:
      return errors.total2;
    case Curve::BarycentricTotal:
      return errors.total3;
    // The forms' difference ends here, as a single sample's errors are not asked for it by
    // SampleCurves.
    default:
      return {};
  }
}

core::UnboundedDouble ValueOf(const core::ErrorMaxima& maxima, Curve curve) {
  switch (curve) {
    case Curve::MethodError:
      return maxima.method;
    case Curve::DataError:
      return maxima.data;
    case Curve::Form1Error:
      return maxima.form1;
    case Curve::Form2Error:
      return maxima.form2;
    case Curve::BarycentricError:
      return maxima.form3;
    case Curve::FormsDifference:
      return core::UnboundedDouble::Of(maxima.forms);
    // The whole errors of the forms end here; SweepCurves never lists them.
    default:
      return {};
  }
}

QString LegendTip(Curve curve, bool inSweep) {
  // The explanation is looked up in the "Curves" context at run time, the sweep's prefix below in
  // "ErrorsWindow"; the prefix ends with a line break, which puts the explanation on the next
  // line.
  const QString explanation = QCoreApplication::translate("Curves", StyleOf(curve).explanation);
  if (!inSweep) return explanation;
  return QCoreApplication::translate("ErrorsWindow",
                                     "Для каждой степени n — наибольшая по точкам\n") +
         explanation;
}

}  // namespace ui
