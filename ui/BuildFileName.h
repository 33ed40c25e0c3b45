// The names the save dialogs offer for what a build shows: "stem-N-m.suffix" with the build's
// inputs and, after them, the function and the interval when they are not the exercise's
// ("-runge" for a preset's formula, "-formula" for another, "-a-1-b1" for [-1, 1]), then each
// other setting of its experiment that is not the default, as the
// sampler's options name them ("-chebyshev", "-double", "-b" for all three forms, "-forms-2b" and
// the like for a set other than forms 1 and 2 or all three), so that
// saves of different experiments do not overwrite each other: "lagrange-1000-10-chebyshev-b.png".
// "stem.suffix" without a build.
#pragma once

#include <QString>
#include <optional>

#include "core/Build.h"

namespace ui {

QString BuildFileName(const QString& stem, const std::optional<core::Build>& build,
                      const QString& suffix);

}  // namespace ui
