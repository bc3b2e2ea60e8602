#!/usr/bin/env bash
# The project's private PostgreSQL 15 cluster: unix socket only, data under .pgdata/.
# Usage: db/cluster.sh init|start|stop|status|env
#   eval "$(db/cluster.sh env)"   exports PGHOST and PGPORT, so psql after it reaches this cluster
# Settings (environment): PESAGEM_PGPORT (5433), PESAGEM_PGDATA (<project>/.pgdata).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
pgbin=${PGBIN:-/usr/lib/postgresql/15/bin}
data_link=${PESAGEM_PGDATA:-$root/.pgdata}
port=${PESAGEM_PGPORT:-5433}

if [ "$(id -u)" -eq 0 ]; then
  server_user=postgres
  as_server() { runuser -u postgres -- "$@"; }
else
  server_user=$(id -un)
  as_server() { "$@"; }
fi

# The server user must reach the folder; a clone under /root is not reachable by postgres,
# so the cluster then lives in /var/tmp and .pgdata points to it.
resolve_data_dir() {
  if [ -L "$data_link" ] || [ -d "$data_link" ]; then
    readlink -f "$data_link"; return
  fi
  mkdir -p "$data_link"
  if [ "$server_user" != "$(id -un)" ] && ! runuser -u "$server_user" -- test -x "$data_link" 2>/dev/null; then
    rmdir "$data_link"
    local alt
    alt=/var/tmp/pesagem-pg-$(printf %s "$root" | md5sum | cut -c1-10)
    mkdir -p "$alt"
    ln -s "$alt" "$data_link"
    echo "$alt"; return
  fi
  echo "$data_link"
}

dir=$(resolve_data_dir)
pgdata=$dir/data
sock=$dir/run

init() {
  [ -f "$pgdata/PG_VERSION" ] && return 0
  mkdir -p "$pgdata" "$sock"
  chown "$server_user" "$dir" "$pgdata" "$sock"
  chmod 700 "$pgdata"
  as_server "$pgbin/initdb" -D "$pgdata" -U "$server_user" -E UTF8 --locale=C.UTF-8 -A peer >/dev/null
  cat >>"$pgdata/postgresql.conf" <<CONF
# private cluster of the weighing-station project
listen_addresses = ''
unix_socket_directories = '$sock'
port = $port
datestyle = 'iso, dmy'
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 256MB
work_mem = 16MB
max_connections = 200
logging_collector = off
CONF
  cat >"$pgdata/pg_hba.conf" <<HBA
# superuser through the operating-system account; everyone else with a password
local all $server_user peer map=admin
local all all scram-sha-256
HBA
  cat >"$pgdata/pg_ident.conf" <<IDENT
admin $server_user $server_user
admin root $server_user
IDENT
}

running() { as_server "$pgbin/pg_ctl" -D "$pgdata" status >/dev/null 2>&1; }

start() {
  init
  running && return 0
  chown "$server_user" "$sock"
  as_server "$pgbin/pg_ctl" -D "$pgdata" -l "$dir/server.log" -w -t 60 start >/dev/null \
    || { echo "O servidor PostgreSQL privado não iniciou; veja $dir/server.log" >&2; tail -20 "$dir/server.log" >&2; exit 1; }
}

stop() { running && as_server "$pgbin/pg_ctl" -D "$pgdata" -m fast -w stop >/dev/null; return 0; }

case "${1:-status}" in
  init) init ;;
  start) start ;;
  stop) stop ;;
  status)
    if running; then echo "PostgreSQL privado ativo: socket $sock porta $port (superusuário $server_user)"
    else echo "PostgreSQL privado parado ($pgdata)"; exit 3; fi ;;
  env) printf 'export PGHOST=%q\nexport PGPORT=%q\nexport PESAGEM_PG_SUPERUSER=%q\n' "$sock" "$port" "$server_user" ;;
  *) echo "uso: $0 init|start|stop|status|env" >&2; exit 2 ;;
esac
