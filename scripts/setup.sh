#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-webengine-dev qt6-websockets-dev
  libqt6svg6 libsqlcipher-dev libssl-dev libpugixml-dev libbenchmark-dev libgl-dev chromium
  xvfb xauth openbox fonts-noto-cjk qt6-translations-l10n desktop-file-utils appstream dpkg-dev
  clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENDRASEL_WERROR="${VENDRASEL_WERROR:-OFF}"
cmake --build build --parallel "$(nproc)"
