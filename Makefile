# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export QT_QPA_PLATFORM ?= offscreen

.PHONY: run test build deps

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
