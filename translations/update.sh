#!/usr/bin/env bash
# Brings the English catalogue up to date with the sources: new texts come in unfinished, texts
# no longer in the sources go. Fill in the new ones (Qt Linguist, or by hand) before committing;
# the test ui_catalogue fails while any is missing.
#   translations/update.sh [lupdate]
set -euo pipefail
export LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
lupdate=${1:-/usr/lib/qt6/bin/lupdate}
cd "$root"
"$lupdate" -silent -no-obsolete -locations none -source-language ru -target-language en \
  ui chart translations/ExperimentNames.cpp -ts translations/lagrange-lab_en.ts
