// The difference of the two forms' values in units in the last place, exactly, for the readout.
#pragma once

#include <QString>

#include "core/My_types.h"

namespace ui {

// a − b in units in the last place of the larger magnitude of the two, exactly and with all its
// digits: an integer, or with one decimal (rounded half away from zero) where it is not one.
// Where a equals b, or either is not finite, the double of the extended a − b.
QString DifferenceInUlps(core::Extended a, core::Extended b);

}  // namespace ui
