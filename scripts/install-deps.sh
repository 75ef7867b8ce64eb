#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need. As root it installs what
# is missing; otherwise it prints the one apt-get line to run.
set -euo pipefail
PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
          qt6-multimedia-dev qt6-translations-l10n fonts-dejavu-core xvfb xauth imagemagick xdotool
          poppler-utils sqlite3 time dbus-daemon desktop-file-utils
          pkg-config libical-dev python3-icalendar python3-aiosmtpd khal
          libsqlite3-dev libpq-dev libsodium-dev libmicrohttpd-dev openssl
          python3-caldav python3-psycopg2 vdirsyncer)
for keuze in "$@"; do
  case "$keuze" in
    --postgres) PACKAGES+=(postgresql-15) ;;
    --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev) ;;  # `make fuzz`: libFuzzer and the sanitizers
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get -y --no-install-recommends install ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && $line"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
