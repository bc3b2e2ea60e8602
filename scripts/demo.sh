#!/usr/bin/env bash
# Opens the weighing screens on the demo plant as workstation BALANCA01, with a simulated serial
# scale (/tmp/pesagem-balanca), a simulated label reader (/tmp/pesagem-leitor), the TCP scales of
# BALANCA02 (127.0.0.1:4002) and BALANCA03 (127.0.0.1:4003, the deboning line's workstation), and the
# virtual label printer on 127.0.0.1:9100. Without a display it runs the host's check instead.
#
# While the demo runs, from another terminal:
#   scripts/demo.sh balanca <comando>   a command to the workstation's scale (soma 12.5, retira 12.5, peso 16.55, vazia, estado, ...)
#   scripts/demo.sh leitor <etiqueta>   the label reader reads this label (BALANCA01)
set -euo pipefail

# the simulators' control sockets on 127.0.0.1
porta_balanca_serial=4101
porta_balanca_tcp=4102
porta_leitor=4103
porta_balanca_tcp3=4104

# One command line to a running simulator; prints its answer.
envia() {
  local porta=$1 linha=$2 resposta=
  if ! { exec 3<>"/dev/tcp/127.0.0.1/$porta"; } 2>/dev/null; then
    echo "Nenhum simulador em 127.0.0.1:$porta: rode make demo antes." >&2
    exit 1
  fi
  printf '%s\n' "$linha" >&3
  IFS= read -r -t 5 resposta <&3 || true
  exec 3>&-
  echo "${resposta:-sem resposta}"
  [[ $resposta == ok* ]]
}

case "${1:-}" in
  balanca)
    shift
    # the workstation the demo runs as decides which scale hangs the pieces
    case "${ClientName:-BALANCA01}" in
      BALANCA02) envia "$porta_balanca_tcp" "$*" ;;
      BALANCA03) envia "$porta_balanca_tcp3" "$*" ;;
      *) envia "$porta_balanca_serial" "$*" ;;
    esac
    exit ;;
  leitor)
    shift
    envia "$porta_leitor" "$*"
    exit ;;
  "")
    echo "uso: $0 <pasta de build> | balanca <comando> | leitor <etiqueta>" >&2
    exit 2 ;;
esac

build=$1
host=$build/app/pesagem-host
root=$(cd "$(dirname "$0")/.." && pwd)
export ClientName=${ClientName:-BALANCA01}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela (DISPLAY/WAYLAND_DISPLAY vazios): executando pesagem-host --check no lugar das telas."
  exec "$host" --check
fi
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
# the simulators go on with their defaults when their standard input ends; their commands come on
# their control sockets (scripts/demo.sh balanca|leitor ...)
"$build/tools/simulador-balanca" --pty /tmp/pesagem-balanca --controle $porta_balanca_serial \
  </dev/null >/tmp/pesagem-simulador-balanca.log 2>&1 & pids+=($!)
"$build/tools/simulador-balanca" --tcp 4002 --controle $porta_balanca_tcp </dev/null >/tmp/pesagem-simulador-tcp.log 2>&1 & pids+=($!)
"$build/tools/simulador-balanca" --tcp 4003 --controle $porta_balanca_tcp3 </dev/null >/tmp/pesagem-simulador-tcp3.log 2>&1 & pids+=($!)
# labels are read on command only: a label weighed once is refused as already read
"$build/tools/simulador-leitor" --pty /tmp/pesagem-leitor --controle $porta_leitor \
  </dev/null >/tmp/pesagem-simulador-leitor.log 2>&1 & pids+=($!)
# the label printer of the demo workstations (tcp://127.0.0.1:9100): each label as PNG in /tmp/pesagem-impressora
export PESAGEM_LABELS_VIRTUAL_PRINTER=${PESAGEM_LABELS_VIRTUAL_PRINTER:-tcp://127.0.0.1:9100}
# the hook station and "&Carregar GRF" print to it from the first run on; a port chosen later in
# "&Impressora" or "&Porta" is kept
export PESAGEM_STATION_PRINTER_PORT_FILE=${PESAGEM_STATION_PRINTER_PORT_FILE:-$root/.local/PORTIMPRESSORA.INI}
export PESAGEM_LABELS_GRF_PORT_FILE=${PESAGEM_LABELS_GRF_PORT_FILE:-$root/.local/PORTA_GRF.INI}
mkdir -p "$(dirname "$PESAGEM_STATION_PRINTER_PORT_FILE")" "$(dirname "$PESAGEM_LABELS_GRF_PORT_FILE")"
[ -s "$PESAGEM_STATION_PRINTER_PORT_FILE" ] ||
  printf '[F_PesagemGancheiraDetalhe]\nPORTIMPRESSORA=%s\n' "$PESAGEM_LABELS_VIRTUAL_PRINTER" >"$PESAGEM_STATION_PRINTER_PORT_FILE"
# the smaller-cut station keeps its port in a section of its own (a file from an earlier run gets it too)
grep -q '^\[F_PesagemGancheiraDetalheCorteMenor\]' "$PESAGEM_STATION_PRINTER_PORT_FILE" ||
  printf '[F_PesagemGancheiraDetalheCorteMenor]\nPORTIMPRESSORA=%s\n' "$PESAGEM_LABELS_VIRTUAL_PRINTER" >>"$PESAGEM_STATION_PRINTER_PORT_FILE"
[ -s "$PESAGEM_LABELS_GRF_PORT_FILE" ] || printf '[PORTA] %s' "$PESAGEM_LABELS_VIRTUAL_PRINTER" >"$PESAGEM_LABELS_GRF_PORT_FILE"
"$build/tools/impressora-virtual" --pasta /tmp/pesagem-impressora </dev/null >/tmp/pesagem-impressora-virtual.log 2>&1 & pids+=($!)
echo "Impressora virtual: tcp://127.0.0.1:9100, etiquetas em /tmp/pesagem-impressora (NNNNNN.zpl, NNNNNN-K.png, NNNNNN.log)."
echo "Simuladores: balança serial /tmp/pesagem-balanca, balanças TCP 127.0.0.1:4002 e 127.0.0.1:4003, leitor /tmp/pesagem-leitor."
echo "Em outro terminal: scripts/demo.sh balanca soma 12.5 (pendura uma peça), scripts/demo.sh leitor R000000100000112 (lê uma etiqueta)."
"$host"
