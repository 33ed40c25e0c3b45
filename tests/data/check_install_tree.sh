#!/usr/bin/env bash
# `cmake --install` into an empty prefix puts every file where a desktop looks for it.
#   check_install_tree.sh CMAKE BUILD_FOLDER
set -u
cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/lagrange-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || exit 1
status=0
for file in bin/lagrange-lab bin/lagrange-sample \
    share/applications/lagrange-lab.desktop \
    share/metainfo/io.github.lagrangelab.LagrangeLab.metainfo.xml \
    share/icons/hicolor/32x32/apps/lagrange-lab.png \
    share/icons/hicolor/scalable/apps/lagrange-lab.svg \
    share/man/man1/lagrange-lab.1.gz share/man/man1/lagrange-sample.1.gz \
    share/doc/lagrange-lab/copyright share/doc/lagrange-lab/computation.md; do
  [ -e "$prefix/$file" ] || { echo "FAIL: $file is missing"; status=1; }
done
for program in bin/lagrange-lab bin/lagrange-sample; do
  [ -x "$prefix/$program" ] || { echo "FAIL: $program is not executable"; status=1; }
done
# Nothing but the programs goes to bin: no test or benchmark executables.
extra=$(ls "$prefix/bin" | grep -v -x -e lagrange-lab -e lagrange-sample)
[ -z "$extra" ] || { echo "FAIL: unexpected in bin: $extra"; status=1; }
# The installed sampler runs from its new place.
[ "$("$prefix/bin/lagrange-sample" 1 1 | wc -l)" -eq 7 ] || { echo "FAIL: sampler output"; status=1; }
gzip -t "$prefix"/share/man/man1/*.gz || status=1
exit $status
