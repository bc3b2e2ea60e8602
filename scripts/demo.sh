#!/usr/bin/env bash
# Opens the weighing screens on the demo plant as workstation BALANCA01, with a simulated serial
# scale (/tmp/pesagem-balanca), a simulated label reader (/tmp/pesagem-leitor) and the TCP scale of
# BALANCA02 (127.0.0.1:4002), and the virtual label printer on 127.0.0.1:9100. Without a display it runs the host's check instead.
set -euo pipefail
build=$1
host=$build/app/pesagem-host
export ClientName=${ClientName:-BALANCA01}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Sem tela (DISPLAY/WAYLAND_DISPLAY vazios): executando pesagem-host --check no lugar das telas."
  exec "$host" --check
fi
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
# the simulators go on with their defaults when their standard input ends
"$build/tools/simulador-balanca" --pty /tmp/pesagem-balanca </dev/null >/tmp/pesagem-simulador-balanca.log 2>&1 & pids+=($!)
"$build/tools/simulador-balanca" --tcp 4002 --controle 4102 </dev/null >/tmp/pesagem-simulador-tcp.log 2>&1 & pids+=($!)
"$build/tools/simulador-leitor" --pty /tmp/pesagem-leitor --etiqueta R000000100000112 --intervalo 15000 \
  </dev/null >/tmp/pesagem-simulador-leitor.log 2>&1 & pids+=($!)
# the label printer of the demo workstations (tcp://127.0.0.1:9100): each label as PNG in /tmp/pesagem-impressora
export PESAGEM_LABELS_VIRTUAL_PRINTER=${PESAGEM_LABELS_VIRTUAL_PRINTER:-tcp://127.0.0.1:9100}
"$build/tools/impressora-virtual" --pasta /tmp/pesagem-impressora </dev/null >/tmp/pesagem-impressora-virtual.log 2>&1 & pids+=($!)
echo "Impressora virtual: tcp://127.0.0.1:9100, etiquetas em /tmp/pesagem-impressora (NNNNNN.zpl, NNNNNN-K.png, NNNNNN.log)."
echo "Simuladores: balança serial /tmp/pesagem-balanca, balança TCP 127.0.0.1:4002 (comandos em 127.0.0.1:4102), leitor /tmp/pesagem-leitor."
"$host"
