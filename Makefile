# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths inside the checkout are hashed relative to it, so a clone in another folder (CI's) hits
# the cache of builds made here.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
export QT_QPA_PLATFORM ?= offscreen

.PHONY: run test build bench deps

deps:
	bash scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	bash scripts/register-scheme ./build/bin/quillmere
	QT_QPA_PLATFORM= ./build/bin/quillmere

test: build
	bash scripts/run-tests -j $(JOBS)

# The benchmarks, which no test runs: build/bench/quillmere_bench.
bench: build
	cmake --build --preset default -j $(JOBS) --target quillmere_bench
