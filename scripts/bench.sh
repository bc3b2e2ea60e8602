#!/usr/bin/env bash
# Runs every benchmark executable of the benchmark build. The weighing benchmarks read scratch
# databases generated once from the template, all with the same weighings a day and different
# years of history: pesagem_bench_1a, pesagem_bench_2a (five million weighings) and pesagem_bench_5a.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
eval "$("$root/db/cluster.sh" env)"
export PGHOST PGPORT
admin() { if [ "$(id -u)" -eq 0 ]; then runuser -u "$PESAGEM_PG_SUPERUSER" -- "$@"; else "$@"; fi; }
psql_su() { PGOPTIONS="-c client_min_messages=warning" admin psql -X -q -v ON_ERROR_STOP=1 -h "$PGHOST" -p "$PGPORT" -U "$PESAGEM_PG_SUPERUSER" "$@"; }

por_dia=${PESAGEM_BENCH_WEIGHINGS_PER_DAY:-6849}   # four lines of about 1,700 pieces a day
anos=${PESAGEM_BENCH_YEARS:-1 2 5}
template_sum=$(psql_su -d postgres -At -c "select shobj_description(oid, 'pg_database') from pg_database where datname = 'pesagem_template'")
bases=()
for a in $anos; do
  base=pesagem_bench_${a}a
  dias=$(( a * 365 + a / 4 ))
  want="$template_sum:$por_dia:$dias:$(sha256sum "$root/bench/gera_pesagens.sql" | cut -c1-12)"
  have=$(psql_su -d postgres -At -c "select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database where datname = '$base'")
  if [ "$have" != "$want" ]; then
    echo "Gerando $base: $por_dia pesagens por dia em $dias dias (uma vez)..."
    start=$(date +%s)
    psql_su -d postgres -c "DROP DATABASE IF EXISTS $base WITH (FORCE)" -c "CREATE DATABASE $base TEMPLATE pesagem_template"
    psql_su -d "$base" -v por_dia="$por_dia" -v dias="$dias" -f "$root/bench/gera_pesagens.sql"
    psql_su -d postgres -c "COMMENT ON DATABASE $base IS '$want'"
    echo "$base gerada em $(( $(date +%s) - start )) s"
  fi
  bases+=("$base")
done
# the database of the single-history layout this replaced
psql_su -d postgres -c "DROP DATABASE IF EXISTS pesagem_bench WITH (FORCE)"
export PESAGEM_BENCH_DATABASES="${bases[*]}"

status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_counters_tabular=true || status=1
done
exit $status
