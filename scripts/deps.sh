#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/deps.sh [build|db|all]   (default all)
set -euo pipefail
what=${1:-all}
db_pkgs=(postgresql-15 postgresql-client-15)
build_pkgs=(cmake ninja-build g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-psql qt6-serialport-dev qt6-multimedia-dev
  libqt6opengl6-dev libpq-dev libbenchmark-dev socat fonts-dejavu-core qt6-l10n-tools qt6-tools-dev
  libcups2-dev
  libzint-dev zbar-tools dmtx-utils fonts-dejavu-extra
  python3-pil python3-numpy)
case "$what" in
  db) pkgs=("${db_pkgs[@]}") ;;
  build) pkgs=("${build_pkgs[@]}") ;;
  *) pkgs=("${db_pkgs[@]}" "${build_pkgs[@]}") ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Faltam pacotes Debian: ${missing[*]} (instale-os como root: apt-get install ${missing[*]})" >&2
  exit 1
fi
stamp=/var/lib/apt/periodic/pesagem-update-stamp
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +720 2>/dev/null)" ]; then
  apt-get update -qq
  mkdir -p "$(dirname "$stamp")" && touch "$stamp"
fi
echo "Instalando: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
