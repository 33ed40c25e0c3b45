#!/usr/bin/env bash
# Runs the module's tests with PYTHON, their temporary folders under one of this run's own, which
# goes when they end.
#
#   run_pytest.sh PYTHON TESTS_DIR
set -euo pipefail
python=$1 tests=$2
work_dir=$(mktemp -d "${TMPDIR:-/tmp}/python_tests.XXXXXX")
trap 'rm -rf "$work_dir"' EXIT
cd "$work_dir"
"$python" -m pytest -q -p no:cacheprovider --basetemp="$work_dir/pytest" "$tests"
