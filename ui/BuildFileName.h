// The names the save dialogs offer for what a build shows: "stem-N-m.suffix" with the build's
// inputs, so that saves of different builds do not overwrite each other; "stem.suffix" without a
// build.
#pragma once

#include <QString>
#include <optional>

#include "core/Build.h"

namespace ui {

QString BuildFileName(const QString& stem, const std::optional<core::Build>& build,
                      const QString& suffix);

}  // namespace ui
