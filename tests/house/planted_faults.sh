#!/usr/bin/env bash
# Shows that each house check can fail: it runs them on copies with a fault planted and expects
# each to fail and to name the fault, and on the untouched copies expects them to pass.
#
#   planted_faults.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-house.XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
source "$here/expect_outcome.sh"

# Layers: a copy of the product folders.
copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  for folder in rtl core chart ui tools python; do cp -r "$source_root/$folder" "$work/tree/"; done
}
copy
expect "layers of the untouched tree" pass "keep to their layers" bash "$here/check_layers.sh" "$work/tree"
echo '#include "ui/Main.h"' >>"$work/tree/core/Funct.cpp"
expect "core including ui" fail 'core/Funct.cpp includes ui/' bash "$here/check_layers.sh" "$work/tree"
copy
printf '#include "chart/TChart.h"\n' >>"$work/tree/tools/lagrange_sample.cpp"
expect "tools including chart" fail 'tools/lagrange_sample.cpp includes chart/' \
  bash "$here/check_layers.sh" "$work/tree"
copy
printf '#include "ui/Main.h"\n' >>"$work/tree/python/Module.cpp"
expect "python including ui" fail 'python/Module.cpp includes ui/' \
  bash "$here/check_layers.sh" "$work/tree"
copy
printf '#include "rtl/Exceptions.h"\n' >>"$work/tree/chart/TickStep.cpp"
expect "chart including rtl" fail 'chart/TickStep.cpp includes rtl/' \
  bash "$here/check_layers.sh" "$work/tree"
copy
echo 'target_link_libraries(lab_chart PRIVATE lab::core)' >>"$work/tree/chart/CMakeLists.txt"
expect "chart linking core" fail 'chart/CMakeLists.txt links core' \
  bash "$here/check_layers.sh" "$work/tree"
copy
echo 'target_link_libraries(lab_rtl PRIVATE lab_core_soft)' >>"$work/tree/rtl/CMakeLists.txt"
expect "rtl linking core's software twin" fail 'rtl/CMakeLists.txt links core' \
  bash "$here/check_layers.sh" "$work/tree"

# Switches for tests: a product header of any folder that declares one.
copy
expect "headers of the untouched tree" pass "none with a switch for tests" \
  bash "$here/check_testing_switches.sh" "$work/tree"
echo 'void SetStepForTesting(double step);' >>"$work/tree/chart/TickStep.h"
expect "a switch in chart/TickStep.h" fail 'chart/TickStep.h has a switch for tests' \
  bash "$here/check_testing_switches.sh" "$work/tree"
copy
echo 'void FailForTesting(bool fail);' >>"$work/tree/ui/BackgroundJob.h"
expect "a switch in ui/BackgroundJob.h" fail 'ui/BackgroundJob.h has a switch for tests' \
  bash "$here/check_testing_switches.sh" "$work/tree"
copy
echo 'void FailForTesting(bool fail);' >>"$work/tree/core/Funct.h"
expect "a switch in core/Funct.h" fail 'core/Funct.h has a switch for tests' \
  bash "$here/check_testing_switches.sh" "$work/tree"
copy
echo 'void FailMoreForTesting(bool fail);' >>"$work/tree/core/FlintMemory.h"
expect "a switch in core/FlintMemory.h" fail \
  'core/FlintMemory.h has a switch for tests' \
  bash "$here/check_testing_switches.sh" "$work/tree"

# Sizes: a product source grown past the limit.
copy
expect "sizes of the untouched tree" pass "none over 400 lines" \
  bash "$here/check_file_sizes.sh" "$work/tree"
for _ in $(seq 401); do echo '// padding'; done >>"$work/tree/core/Funct.cpp"
expect "core/Funct.cpp over the limit" fail 'core/Funct.cpp has' \
  bash "$here/check_file_sizes.sh" "$work/tree"

# Case: two paths that differ only in case, outside git.
mkdir -p "$work/case/ui"
touch "$work/case/ui/Main.cpp" "$work/case/ui/other.cpp"
expect "distinct paths" pass "none differ only in case" bash "$here/check_case.sh" "$work/case"
touch "$work/case/ui/main.cpp"
expect "Main.cpp beside main.cpp" fail "ui/main.cpp" bash "$here/check_case.sh" "$work/case"

# Test names: a listing with a parameter printed as raw bytes.
cat >"$work/names" <<'LIST'
Test project /build
  Test   #1: Texts/StrToIntRejectedTest.ThrowsConvertErrorQuotingTheText/"\x097"
  Test   #2: Suite/Case.Name/Button
LIST
expect "readable names" pass "2 tests, every parameter readable" \
  bash "$here/check_test_names.sh" --list "$work/names"
echo '  Test   #3: Suite/Case.Name/F2  # GetParam() = 40-byte object <F2-D0 B9-5A>' >>"$work/names"
expect "a parameter as raw bytes" fail "Suite/Case.Name/F2" \
  bash "$here/check_test_names.sh" --list "$work/names"

# README commands: a copy of the README and .ci/run, then each with a fault.
readme_copy() {
  rm -rf "$work/readme"
  mkdir -p "$work/readme/.ci"
  cp "$source_root/README.md" "$work/readme/"
  cp "$source_root/.ci/run" "$work/readme/.ci/"
}
readme_copy
expect "README commands of the untouched tree" pass "README commands: ok" \
  bash "$here/check_readme_commands.sh" "$work/readme"
sed -i 's/ --no-tests=error//' "$work/readme/README.md"
expect "a test command that passes without tests" fail "passes when it runs no test" \
  bash "$here/check_readme_commands.sh" "$work/readme"
readme_copy
sed -i 's/ --output-on-failure//' "$work/readme/.ci/run"
expect "CI running another test command" fail ".ci/run does not run the README's test command" \
  bash "$here/check_readme_commands.sh" "$work/readme"
readme_copy
sed -i '/^readme_status=/d' "$work/readme/.ci/run"
expect "CI going on after a failed build" fail "goes on when the README's test command fails" \
  bash "$here/check_readme_commands.sh" "$work/readme"
readme_copy
sed -i 's/ -DLAB_BUILD_TESTS=OFF//' "$work/readme/README.md"
expect "a start command that builds the tests" fail "lacks '-DLAB_BUILD_TESTS=OFF'" \
  bash "$here/check_readme_commands.sh" "$work/readme"
readme_copy
for _ in $(seq 150); do echo 'More text.'; done >>"$work/readme/README.md"
expect "a README grown long" fail "more than 150" bash "$here/check_readme_commands.sh" "$work/readme"

[ "$failures" -eq 0 ] || exit 1
echo "house checks: every planted fault found"
