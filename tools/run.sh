#!/usr/bin/env bash
# Builds the program if needed and starts it on the example survey. On a machine without a display it
# runs under xvfb-run, saves a screenshot of the main window and says where.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
SURVEY="${1:-$ROOT/examples/survey.ELT}"

if [ ! -x "$BUILD/bin/gnss_survey" ]; then
  # The test script installs what is missing and builds everything; its tests run too.
  bash "$ROOT/tools/ci.sh"
else
  cmake --build "$BUILD" --parallel "$(nproc)" --target gnss_survey
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/bin/gnss_survey" "$SURVEY"
fi

SHOT="${SCREENSHOT:-$BUILD/screenshot.png}"
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$1" "$2" &
  pid=$!
  sleep 8
  import -window root "$3"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "$BUILD/bin/gnss_survey" "$SURVEY" "$SHOT"
echo "No display here: the program ran under xvfb-run; screenshot of the main window: $SHOT"
