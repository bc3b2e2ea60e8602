# The weighing-station plug-in. A newcomer needs two commands:
#   make demo   the host opens the weighing screens on the demo plant with simulated devices
#   make test   builds with sanitizers and runs every test against the private database
# Also: make db (start the private database), make demo-reset (the demo plant back to its first
# state), make check (pesagem-host --check), make bench,
# make faults (the recording under database faults, four stations at once, two workstations at their screens, the long random operator,
# the production day's short form),
# make floor (a production day on the private database: four stations, pallet assembly and the ERP; FLOOR_MINUTES=10, report under build/floor/).
SHELL := /bin/bash
ROOT := $(abspath $(dir $(lastword $(MAKEFILE_LIST))))
BUILD := $(ROOT)/build
export PESAGEM_CONFIG ?= $(ROOT)/.local/pesagem.ini
JOBS ?= $(shell nproc)

.PHONY: all deps build build-asan build-bench build-floor db check demo demo-reset test faults floor bench tsan clean

all: build

deps:
	@$(ROOT)/scripts/deps.sh all

build: deps
	@cmake -S $(ROOT) -B $(BUILD)/rel -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPESAGEM_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)/rel -j $(JOBS)

build-asan: deps
	@cmake -S $(ROOT) -B $(BUILD)/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPESAGEM_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS)

build-bench: deps
	@cmake -S $(ROOT) -B $(BUILD)/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPESAGEM_TESTS=OFF -DPESAGEM_BENCH=ON >/dev/null
	@cmake --build $(BUILD)/bench -j $(JOBS)

db:
	@$(ROOT)/scripts/deps.sh db
	@$(ROOT)/db/load.sh
	@eval "$$($(ROOT)/db/cluster.sh env)"; \
	 echo "Banco privado pronto: base pesagem_demo, socket $$PGHOST, porta $$PGPORT."; \
	 echo "  psql -h $$PGHOST -p $$PGPORT -U OPERADOR pesagem_demo      (senha: balanca)"; \
	 echo "  configurações em $(PESAGEM_CONFIG)"

check: build db
	@$(BUILD)/rel/app/pesagem-host --check

demo: build db
	@$(ROOT)/scripts/demo.sh $(BUILD)/rel

# pesagem_demo made again from the template: what the demo weighed is gone, its labels read again
demo-reset:
	@$(ROOT)/scripts/deps.sh db
	@$(ROOT)/db/load.sh --reset-demo

test: build-asan db
	@cd $(BUILD)/asan && ctest --output-on-failure -j $(JOBS) -LE faults

# the recording under faults: sessions killed mid-recording, four stations at once (two hook, two smaller-cut), two workstations at their screens, the long random operator (about ten minutes)
faults: build-asan db
	@cd $(BUILD)/asan && ctest --output-on-failure -j $(JOBS) -L faults

# A production day compressed on the private database (docs/floor.md): three hook stations, a smaller-cut
# station and a pallet assembly workstation, each a process, with the ERP's own sessions; a release build of
# its own (build/floor-rel, no sanitizers) of the day's executable alone. FLOOR_MINUTES (10), FLOOR_SEED,
# FLOOR_GOALS=1 (assert the timing goals too). The report: build/floor/relatorio.txt and diaproducao.png.
FLOOR_MINUTES ?= 10
build-floor: deps
	@cmake -S $(ROOT) -B $(BUILD)/floor-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DPESAGEM_TESTS=ON -DPESAGEM_SANITIZE=OFF >/dev/null
	@cmake --build $(BUILD)/floor-rel -j $(JOBS) --target tst_diaproducao

floor: build-floor db
	@cd $(BUILD)/floor-rel && QT_QPA_PLATFORM=offscreen FLOOR_MINUTES=$(FLOOR_MINUTES) tests/floor/tst_diaproducao

# The label workers' test, the station's own database session (its recording and grids on a worker
# thread), the last-label panel's drawing thread and the virtual printer's drawing threads under
# ThreadSanitizer (its own build folder; `make test` stays ASan+UBSan). The tests start programs
# (QProcess forks, then execs at once): die_after_fork=0 lets the child run.
# Qt is not built with ThreadSanitizer: what its own code does through intercepted calls
# (pthread_cond_* on its internal futex mutexes) is left out, our code is checked in full.
tsan: deps db
	@cmake -S $(ROOT) -B $(BUILD)/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPESAGEM_TSAN=ON >/dev/null
	@cmake --build $(BUILD)/tsan -j $(JOBS) --target tst_geraetiqueta tst_telalivre tst_captura tst_previaetiqueta tst_impressoravirtual
	@cd $(BUILD)/tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 die_after_fork=0" \
	  ctest -R '^(tst_geraetiqueta|tst_telalivre|tst_captura|tst_previaetiqueta|tst_impressoravirtual)$$' --output-on-failure

bench: build-bench db
	@$(ROOT)/scripts/bench.sh $(BUILD)/bench

clean:
	rm -rf $(BUILD)
