# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run   installs what is missing (as root), builds and starts DOVA in a window
#   make test  installs what is missing (as root), builds with sanitizers and runs every test
PACKAGES := cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev libcli11-dev libgtest-dev libgmock-dev \
            libbenchmark-dev hershey-fonts-data console-setup-linux
JOBS ?= $(shell nproc)

.PHONY: run test deps release asan bench fuzz fuzz-build fuzz-campaign format format-check clean install deb
FUZZ_SECONDS ?= 15
# Per input: 5 s and 1 GB at most, so that hangs and blow-ups are findings, not waits.
FUZZ_LIMITS := -timeout=5 -rss_limit_mb=2048 -malloc_limit_mb=1024
FUZZ_RUNS ?= 10000000
CAMPAIGN_SECONDS ?= 0

deps:
	@installed=" $$(dpkg-query -W -f='$${Status} $${Package}\n' $(PACKAGES) 2>/dev/null | sed -n 's/^install ok installed //p' | tr '\n' ' ')"; \
	missing=$$(for p in $(PACKAGES); do case "$$installed" in *" $$p "*) ;; *) echo $$p;; esac; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing: $$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages; install them with: sudo apt-get install -y $$missing"; exit 1; \
	  fi; \
	fi

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The program alone, configured once: with nothing changed it starts at once.
run: deps
	@test -f build/release/CMakeCache.txt || cmake --preset release >/dev/null
	@cmake --build --preset release --target dova -j $(JOBS)
	./build/release/app/dova $(ARGS)

test: asan
	ctest --preset asan -j $(JOBS) --progress

# cmake --install of the release build: the program, its manual page, the
# desktop entry with its icon and the AppStream metainfo (PREFIX, DESTDIR).
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of a release build without tests (build/deb/dova_*.deb);
# its dependencies are read from the libraries the program links (dpkg-dev).
deb: PACKAGES += dpkg-dev
deb: deps
	cmake -S . -B build/deb -DCMAKE_BUILD_TYPE=Release -DDOVA_TESTS=OFF >/dev/null
	cmake --build build/deb -j $(JOBS)
	cd build/deb && cpack -G DEB

bench: release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# libFuzzer targets (clang), each run for FUZZ_SECONDS from its seed corpus in
# fuzz/corpus; what they find is saved in build/fuzz/artifacts.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDOVA_FUZZ=ON \
	  -DDOVA_SANITIZE=ON -DDOVA_WINDOW=OFF -DDOVA_TESTS=OFF >/dev/null
	cmake --build build/fuzz -j $(JOBS)

fuzz: fuzz-build
	@mkdir -p build/fuzz/artifacts
	@for f in build/fuzz/fuzz/fuzz_*; do \
	  name=$$(basename $$f); target=$${name#fuzz_}; \
	  echo "== $$name"; mkdir -p "build/fuzz/corpus/$$target"; \
	  "$$f" $(FUZZ_LIMITS) -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/artifacts/$$target- \
	    "build/fuzz/corpus/$$target" "fuzz/corpus/$$target" > build/fuzz/last.log 2>&1 \
	    || { tail -n 40 build/fuzz/last.log; exit 1; }; tail -n 1 build/fuzz/last.log; \
	done

# Every target to FUZZ_RUNS executions, or for CAMPAIGN_SECONDS each when given;
# a table of executions, speed, coverage and findings per target.
fuzz-campaign: fuzz-build
	sh fuzz/campaign.sh build/fuzz $(FUZZ_RUNS) $(CAMPAIGN_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
