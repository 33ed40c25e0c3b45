#!/usr/bin/env bash
# Cross-builds lagrange-sample for AArch64 (where the core computes on the software extended
# type), runs it under qemu-user and checks that its output equals the x86-64 hardware build's,
# byte for byte, over many degrees and point counts.
#
#   scripts/cross-check-aarch64.sh [HARDWARE_BUILD_FOLDER]      (default: build)
#
# Needs g++-aarch64-linux-gnu and qemu-user: scripts/setup.sh --cross installs them.
set -euo pipefail
cd "$(dirname "$0")/.."
hardware=${1:-build}
cross=build-aarch64

for tool in aarch64-linux-gnu-g++ qemu-aarch64; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh --cross" >&2; exit 2; }
done

cmake -S . -B "$cross" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DLAB_BUILD_GUI=OFF -DLAB_BUILD_TESTS=OFF -DLAB_BUILD_BENCH=OFF -DLAB_EXACT_REFERENCE=OFF >/dev/null
cmake --build "$cross" --target lagrange-sample
file "$cross/tools/lagrange-sample" | grep -q 'ARM aarch64' ||
  { echo "FAIL: $cross/tools/lagrange-sample is not an AArch64 program" >&2; exit 1; }

bash tests/tools/compare_samplers.sh "$hardware/tools/lagrange-sample" -- \
  qemu-aarch64 -L /usr/aarch64-linux-gnu "$cross/tools/lagrange-sample"
