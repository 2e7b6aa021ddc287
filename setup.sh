#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs missing Debian packages, configures and builds.
#   setup.sh TARGET [CMAKE_OPTION...]
# builds TARGET ("all" for everything); the options change the configuration and stay in it.
set -euo pipefail
cd "$(dirname "$0")"
target=$1
shift

packages=(cmake g++ make ninja-build pkg-config qt6-base-dev qt6-image-formats-plugins libsqlcipher-dev
          libgl-dev fonts-dejavu-core fonts-liberation2 qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build_dir=${QUINTARA_BUILD_DIR:-build}
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Ninja compiles a target's sources while the libraries it links are still being built; a build
# folder made by another generator is configured afresh.
if [ -f "$build_dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build_dir/CMakeCache.txt"; then
  rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" "$@" >/dev/null
cmake --build "$build_dir" -j"${JOBS:-$(nproc)}" --target "$target"
