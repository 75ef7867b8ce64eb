#!/usr/bin/env bash
# Starts the program; on a machine without a display it starts a virtual one (Xvfb) first.
set -euo pipefail
bin="$1"; shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual display (Xvfb :99)."
  exec xvfb-run -n 99 -s "-screen 0 1280x1024x24" "$bin" "$@"
fi
exec "$bin" "$@"
