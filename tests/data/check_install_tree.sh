#!/usr/bin/env bash
# `cmake --install` into an empty prefix puts every file where a desktop looks for it.
# The installed README and docs carry every page and picture of the sources that they link.
#   check_install_tree.sh CMAKE BUILD_FOLDER SOURCE_FOLDER
set -u
cmake=$1
build=$2
source=$3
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
    share/doc/lagrange-lab/copyright share/doc/lagrange-lab/README.md \
    share/doc/lagrange-lab/docs/computation.md share/doc/lagrange-lab/docs/manual.md; do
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
# Relative links (Markdown's (target) and HTML's src="target") of the README and the docs/ pages,
# each resolved against its page's folder: what the sources have, the installed copy has too.
doc=share/doc/lagrange-lab
for page in "$source/README.md" "$source"/docs/*.md; do
  folder=$(dirname "${page#"$source"/}")
  while read -r target; do
    target=${target%%#*}
    [ -n "$target" ] || continue
    [ -e "$source/$folder/$target" ] || continue
    [ -e "$prefix/$doc/$folder/$target" ] ||
      { echo "FAIL: ${page#"$source"/} links $target, which is not installed"; status=1; }
  done < <(grep -oE '\]\([^)[:space:]]+\)|src="[^"]+"' "$page" |
    sed -E 's/^\]\(//; s/\)$//; s/^src="//; s/"$//' | grep -vE '^[a-z]+:')
done
gzip -t "$prefix"/share/man/man1/*.gz || status=1
exit $status
