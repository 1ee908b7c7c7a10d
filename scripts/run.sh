#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the app on the shipped songs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh"
exec "${KARAOKE_BUILD_DIR:-$root/build}/app/desktop/karaoke" "$@"
