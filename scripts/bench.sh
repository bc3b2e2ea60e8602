#!/usr/bin/env bash
# Runs every benchmark executable of the benchmark build. The weighing benchmarks read a scratch
# database of five million weighings (pesagem_bench), generated once from the template.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
eval "$("$root/db/cluster.sh" env)"
export PGHOST PGPORT
admin() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$PESAGEM_PG_SUPERUSER" -- "$@"; else "$@"; fi; }
psql_su() { PGOPTIONS="-c client_min_messages=warning" admin psql -X -q -v ON_ERROR_STOP=1 -h "$PGHOST" -p "$PGPORT" -U "$PESAGEM_PG_SUPERUSER" "$@"; }

pesagens=${PESAGEM_BENCH_WEIGHINGS:-5000000}
template_sum=$(psql_su -d postgres -At -c "select shobj_description(oid, 'pg_database') from pg_database where datname = 'pesagem_template'")
want="$template_sum:$pesagens:$(sha256sum "$root/bench/gera_pesagens.sql" | cut -c1-12)"
have=$(psql_su -d postgres -At -c "select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database where datname = 'pesagem_bench'")
if [ "$have" != "$want" ]; then
  echo "Gerando a base de benchmark com $pesagens pesagens (uma vez)..."
  start=$(date +%s)
  psql_su -d postgres -c "DROP DATABASE IF EXISTS pesagem_bench WITH (FORCE)" -c "CREATE DATABASE pesagem_bench TEMPLATE pesagem_template"
  psql_su -d pesagem_bench -v pesagens="$pesagens" -v dias=730 -f "$root/bench/gera_pesagens.sql"
  psql_su -d postgres -c "COMMENT ON DATABASE pesagem_bench IS '$want'"
  echo "Base de benchmark gerada em $(( $(date +%s) - start )) s"
fi
export PESAGEM_BENCH_DATABASE=pesagem_bench

status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_counters_tabular=true || status=1
done
exit $status
