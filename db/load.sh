#!/usr/bin/env bash
# Starts the private cluster and makes sure it holds the plant database stand-in:
#   pesagem_template  schema, server routines and the demo plant (tests copy it)
#   pesagem_demo      a working copy for `make demo` and `make check`
# Both are rebuilt only when a file under db/ changed, so a second run takes well under a second.
# With --reset-demo, pesagem_demo is made again from the template in any case: the demo plant as
# it was first loaded (what the demo weighed and printed is gone, its labels can be read again).
# Also writes .local/pesagem.ini (connection and role settings) when it does not exist yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
reset_demo=0
case "${1:-}" in
  "") ;;
  --reset-demo) reset_demo=1 ;;
  *) echo "uso: $0 [--reset-demo]" >&2; exit 2 ;;
esac
"$root/db/cluster.sh" start
eval "$("$root/db/cluster.sh" env)"
su=$PESAGEM_PG_SUPERUSER

admin() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$su" -- "$@"; else "$@"; fi; }
psql_su() { PGOPTIONS="-c client_min_messages=warning" admin psql -X -q -v ON_ERROR_STOP=1 -h "$PGHOST" -p "$PGPORT" -U "$su" "$@"; }

ini=${PESAGEM_CONFIG:-$root/.local/pesagem.ini}
if [ ! -f "$ini" ]; then
  mkdir -p "$(dirname "$ini")"
  umask 077
  # the ZELTA_USER role password of this installation: 29 capital letters and digits
  rolepw=$( (LC_ALL=C tr -dc 'A-Z0-9' </dev/urandom | head -c 29) || true)
  cat >"$ini" <<INI
; Settings of this checkout's private plant database (written by db/load.sh, kept out of git).
[database]
host=$PGHOST
port=$PGPORT
name=pesagem_demo
user=OPERADOR
password=balanca

[session]
language=1
company=1

[role]
zelta_user_password=$rolepw

[admin]
superuser=$su
template=pesagem_template
INI
fi
rolepw=$(sed -n 's/^zelta_user_password=//p' "$ini")
[ -n "$rolepw" ] || { echo "Falta zelta_user_password em $ini" >&2; exit 1; }

files=("$root/db/roles.sql")
for d in schema routines demo; do
  for f in "$root/db/$d"/*.sql; do [ -e "$f" ] && files+=("$f"); done
done
sum=$(cat "${files[@]}" "$0" | sha256sum | cut -c1-16)

comment_of() {
  psql_su -d postgres -At -c "select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database where datname = '$1'"
}

psql_su -d postgres -f "$root/db/roles.sql" -v zelta_user_password="$rolepw"
# The role password is kept as an md5 verifier so the session set-up can check the password it is given.
psql_su -d postgres -v pw="$rolepw" <<'SQL'
SET password_encryption = 'md5';
ALTER ROLE "ZELTA_USER" PASSWORD :'pw';
SQL

if [ "$(comment_of pesagem_template)" != "$sum" ]; then
  start=$(date +%s%N)
  psql_su -d postgres -c "DROP DATABASE IF EXISTS pesagem_template WITH (FORCE)" -c "CREATE DATABASE pesagem_template"
  for f in "${files[@]:1}"; do psql_su -d pesagem_template -f "$f"; done
  psql_su -d postgres -c "COMMENT ON DATABASE pesagem_template IS '$sum'"
  echo "Base modelo pesagem_template carregada em $(( ($(date +%s%N) - start) / 1000000 )) ms"
fi
if [ "$reset_demo" = 1 ] || [ "$(comment_of pesagem_demo)" != "$sum" ]; then
  # WITH (FORCE) ends the sessions of a demo still running: its host then loses the database
  psql_su -d postgres -c "DROP DATABASE IF EXISTS pesagem_demo WITH (FORCE)" \
    -c "CREATE DATABASE pesagem_demo TEMPLATE pesagem_template" \
    -c "COMMENT ON DATABASE pesagem_demo IS '$sum'"
  if [ "$reset_demo" = 1 ]; then
    echo "Base pesagem_demo refeita a partir de pesagem_template: a planta de demonstração voltou ao estado inicial."
  fi
fi
