#!/usr/bin/env bash
# Installs the Debian packages Lagrange Lab needs to build and test, those that are missing only.
# Does nothing when all are there. Runs apt-get through sudo when not root.
#
#   scripts/setup.sh            what the build and the tests need
#   scripts/setup.sh --cross    and the AArch64 cross compiler with qemu-user, for
#                               scripts/cross-check-aarch64.sh
set -euo pipefail

packages=(
  cmake
  ninja-build
  g++
  libgtest-dev
  libbenchmark-dev
  qt6-base-dev
  qt6-svg-dev
  qt6-translations-l10n
  qt6-l10n-tools
  libqcustomplot-dev
  fonts-liberation
  xvfb
  openbox
  xdotool
  dpkg-dev
  file
  desktop-file-utils
  appstream
  groff-base
  clang-format
  libflint-arb-dev
  libmpfr-dev
  libxbyak-dev
  python3-numpy
  python3-dev
  pybind11-dev
  python3-pytest
  python3-matplotlib
)

case "${1:-}" in
  '') ;;
  --cross) packages+=(g++-aarch64-linux-gnu qemu-user) ;;
  *) echo "usage: $0 [--cross]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
