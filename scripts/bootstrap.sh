#!/usr/bin/env bash
# Installs the Debian packages the project needs, if any is missing. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ clang-format
  clang-16 libclang-rt-16-dev
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-multimedia-dev qt6-shadertools-dev libgl-dev
  fonts-dejavu-core
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-window
  qml6-module-qtquick-layouts qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtmultimedia qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  libfluidsynth-dev fluidsynth timgm6mb-soundfont
  libuchardet-dev nlohmann-json3-dev libaubio-dev libfftw3-dev libsndfile1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  pulseaudio pulseaudio-utils libpulse-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  python3 python3-mido bc time
  dbus-daemon
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "bootstrap: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
echo "bootstrap: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
