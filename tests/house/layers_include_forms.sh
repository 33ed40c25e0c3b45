#!/usr/bin/env bash
# Shows that the check of layers reads every form of include: on copies of the product folders it
# plants one use across the layers in each form and expects the check to fail and name it; and it
# plants system headers and allowed uses, spelled the same ways, and expects it to pass.
#
#   layers_include_forms.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree

failures=0
copy() {
  rm -rf "$tree"
  mkdir -p "$tree"
  for folder in rtl core chart ui tools python; do cp -r "$source_root/$folder" "$tree/"; done
}
source "$here/expect_outcome.sh"
planted() {  # description, expected status, text the output must hold, file, lines to append
  local what=$1 want=$2 text=$3 file=$4
  shift 4
  copy
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" >>"$tree/$file"
  expect "$what" "$want" "$text" bash "$here/check_layers.sh" "$tree"
}

copy
expect "the untouched tree" pass "keep to their layers" bash "$here/check_layers.sh" "$tree"

# Each form of include, using a folder the includer may not.
planted "angle brackets" fail 'core/Build.h includes ui/: <ui/ExperimentText.h>' \
  core/Build.h '#include <ui/ExperimentText.h>'
planted "a path up from the including folder" fail 'core/Build.h includes ui/: "../ui/Main.h"' \
  core/Build.h '#include "../ui/Main.h"'
planted "a path through . and .." fail 'core/Build.h includes ui/: "./../ui/x.h"' \
  core/Build.h '#include "./../ui/x.h"'
planted "two folders up from a subfolder" fail 'core/detail/Inner.h includes ui/: "../../ui/x.h"' \
  core/detail/Inner.h '#include "../../ui/x.h"'
planted "a bare name only another folder has" fail 'core/Build.h includes ui/: "Main.h"' \
  core/Build.h '#include "Main.h"'
planted "blanks around the #" fail 'core/Build.h includes ui/: "ui/Main.h"' \
  core/Build.h '  #  include  "ui/Main.h"'
planted "no blank before the name" fail 'core/Build.h includes ui/: <ui/Main.h>' \
  core/Build.h '#include<ui/Main.h>'
planted "tabs" fail 'core/Build.h includes ui/: <ui/Main.h>' \
  core/Build.h $'#\tinclude\t<ui/Main.h>'
planted "include_next" fail 'core/Build.h includes ui/: <ui/Main.h>' \
  core/Build.h '#include_next <ui/Main.h>'
planted "an include continued on the next line" fail 'core/Build.h includes ui/: "ui/Main.h"' \
  core/Build.h '#include \' '  "ui/Main.h"'
planted "an include by macro" fail 'core/Build.h has an include the check cannot resolve' \
  core/Build.h '#define LAB_HEADER "ui/Main.h"' '#include LAB_HEADER'
planted "an absolute path into the tree" fail 'core/Build.h includes ui/' \
  core/Build.h "#include \"$(cd "$tree" && pwd -P)/ui/Main.h\""
planted "backslashes" fail 'core/Build.h includes ui/' \
  core/Build.h '#include "..\ui\Main.h"'
planted "a file of another kind" fail 'core/Table.inc includes ui/: "ui/Main.h"' \
  core/Table.inc '#include "ui/Main.h"'
planted "chart including core in angle brackets" fail 'chart/TickStep.cpp includes core/' \
  chart/TickStep.cpp '#include <core/Funct.h>'
planted "tools including ui by a path up" fail 'tools/lagrange_sample.cpp includes ui/' \
  tools/lagrange_sample.cpp '#include "../ui/Main.h"'
copy
sed -i 's|<header>chart/TChart.h</header>|<header>tools/lagrange_sample.h</header>|' "$tree/ui/Main.ui"
expect "a form's custom widget header" fail 'ui/Main.ui includes tools/: "tools/lagrange_sample.h"' \
  bash "$here/check_layers.sh" "$tree"

# System headers and allowed uses, spelled in the same ways, pass.
for header in '<vector>' '<QWidget>' '<flint/arb.h>' '<gtest/gtest.h>' '"cstdint"' '<mpfr.h>'; do
  planted "system header $header" pass "keep to their layers" core/Build.h "#  include $header"
done
planted "a header beside the includer" pass "keep to their layers" core/Build.h '#include "Funct.h"'
planted "rtl from core by a path up" pass "keep to their layers" \
  core/Build.h '#include "./../rtl/Exceptions.h"'
planted "core from tools by a path up" pass "keep to their layers" \
  tools/lagrange_sample.cpp '#include<../core/Funct.h>'

[ "$failures" -eq 0 ] || exit 1
echo "layers: every form of include read"
