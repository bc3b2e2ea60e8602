#!/usr/bin/env bash
# Opens the weighing screens on the demo plant; without a display, runs the host's check instead.
set -euo pipefail
build=$1
host=$build/app/pesagem-host
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela (DISPLAY/WAYLAND_DISPLAY vazios): executando pesagem-host --check no lugar das telas."
  exec "$host" --check
fi
exec "$host"
