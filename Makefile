# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR  ?= build-asan
INCLUDES_DIR ?= build-includes
FUZZ_DIR  ?= build-fuzz
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 10
FUZZERS = filter sql_rewriter ini format xml_serializer language_file encrypted_open rtf csv holiday
JOBS      ?= $(shell nproc)
# Where `make install` puts the program, e.g. PREFIX=$(HOME)/.local for the user alone.
PREFIX    ?= /usr/local

# Cache hits across clones in other folders: paths below the checkout are hashed relative to it.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# A whole build's objects are some 250 MB; room for the sanitized build and a few changes besides, on a disk
# the build shares.
export CCACHE_MAXSIZE ?= 2G
# Headers generated in this build (moc's, the unity files) are newer than the build's start, which would
# keep ccache from caching the files that include them.
export CCACHE_SLOPPINESS := include_file_mtime,include_file_ctime

CMAKE_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run install test bench test-asan check-includes fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/morvallinpim

# The program into PREFIX/bin, its data into PREFIX/share/morvallinpim, and what the desktop knows of it
# (its menu entry, icon and data-file type) into PREFIX/share.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The tests, then the sources and headers the change touched compiled on their own (see check-includes).
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@scripts/check-includes $(INCLUDES_DIR) --jobs $(JOBS) --change

# Every benchmark program; the build keeps each one's generated sources in a folder of a like name.
bench: build
	@set -e; for b in $(BUILD_DIR)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b"; fi; done

# The whole tree under AddressSanitizer and UBSan, and every test program run on it. It keeps the unity
# files: check-includes is what compiles each file on its own.
test-asan: deps
	@cmake -S . -B $(ASAN_DIR) $(CMAKE_FLAGS) -DMORVALLIN_SANITIZE=ON -DMORVALLIN_FAST_BUILD=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Each of our sources and headers compiled on its own, without unity files or precompiled headers: an
# include that the default build hides is missing here. SINCE=REF checks the files changed since REF;
# ONLY=platform/widgets,tools the files under those paths.
check-includes: deps
	@scripts/check-includes $(INCLUDES_DIR) --jobs $(JOBS) $(if $(SINCE),--since $(SINCE)) $(if $(ONLY),--only $(ONLY))

# Each parser of outside input under libFuzzer for a short while, from its committed seed corpus; what
# a run finds is kept in $(FUZZ_DIR)/corpus, and a crash stops with the input that caused it.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DMORVALLIN_FUZZ=ON -DMORVALLIN_FAST_BUILD=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@set -e; for f in $(FUZZERS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$f; \
		echo "fuzz_$$f: $(FUZZ_SECONDS) s"; \
		if ! $(FUZZ_DIR)/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=2048 \
			-artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus/$$f fuzz/corpus/$$f >$(FUZZ_DIR)/fuzz_$$f.log 2>&1; then \
			tail -n 40 $(FUZZ_DIR)/fuzz_$$f.log; exit 1; \
		fi; \
		grep -E '^Done|^#[0-9]+' $(FUZZ_DIR)/fuzz_$$f.log | tail -n 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(INCLUDES_DIR)
