#!/usr/bin/env bash
# Starts the program on the development database, which lives outside the build folder so that
# `make clean` keeps it; on first use it is a copy of the delivered empty database. On a machine
# without a display the program runs on a virtual one (Xvfb) on a free display number, and this
# says how to look at it and how to stop it.
# Usage: run.sh <program> <database> [program arguments...]
set -euo pipefail
bin="$1"
database="$2"
shift 2

# A --database among the arguments wins over the development database; every switch but the
# window's own (--database, --pdf, --meet-opstart) is a command that opens no window and needs no
# display.
eigen=0
venster=1
for a in "$@"; do
  case "$a" in
    --database) eigen=1 ;;
    --pdf|--meet-opstart) ;;
    --*) venster=0 ;;
  esac
done
args=("$@")
if [ "$eigen" = 0 ]; then
  if [ ! -e "$database" ]; then
    geleverd="$(dirname "$bin")/mdb/$(basename "$bin").mdb"
    mkdir -p "$(dirname "$database")"
    cp "$geleverd" "$database"
    echo "New development database $database (a copy of the empty $geleverd)."
  fi
  echo "Database: $database  (start afresh: delete it; make clean keeps it)"
  args=(--database "$database" "$@")
fi

if [ "$venster" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # -a: the first free display number from 99 on. The display's cookie is kept in a folder of
  # our own, removed however the program ends (Ctrl+C too).
  sleutels=$(mktemp -d /tmp/dagrol-xvfb.XXXXXX)
  trap 'rm -rf "$sleutels"' EXIT
  trap 'exit 130' INT TERM
  xvfb-run -a -f "$sleutels/Xauthority" -s "-screen 0 1280x1024x24" bash -c '
    echo "No display found: the program runs on the virtual display $DISPLAY (Xvfb)."
    echo "  To look at it:  XAUTHORITY=$XAUTHORITY import -display $DISPLAY -window root dagrol.png"
    echo "                  (then open dagrol.png)"
    echo "  To type in it:  XAUTHORITY=$XAUTHORITY DISPLAY=$DISPLAY xdotool type \"Overleg\""
    echo "                  (and xdotool key alt+b, xdotool key Return;"
    echo "                  a click: xdotool mousemove X Y click 1)"
    echo "  To stop it:     Ctrl+C here, or kill $$ from another terminal (the program then ends"
    echo "                  as when its window is closed, with exit code 0)."
    exec "$0" "$@"' "$bin" "${args[@]}"
  exit
fi
exec "$bin" "${args[@]}"
