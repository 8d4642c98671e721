# Each of run, test, install and package first installs the missing Debian
# packages (scripts/install-packages.sh).
# make run     - release build of every command, then start the grade book in
#                DIR (default $HOME/gradebook, made when missing)
# make test    - the release programs must build too; then a sanitizer build
#                with every warning an error, then every test
# make install - release build, installed under DESTDIR/PREFIX
# make package - release build, then a Debian package in build/release
# make bench   - release build of the benchmarks, then run them
# make fuzz    - clang build of the fuzz targets, then run each of them for
#                FUZZ_SECONDS with FUZZ_WORKERS processes (FUZZ_TARGETS picks
#                some)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 3
FUZZ_TARGETS ?=
DIR ?= $(HOME)/gradebook
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test install package packages release bench fuzz clean

packages:
	scripts/install-packages.sh

release: packages
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build/release -j $(JOBS)

# The gradesheets, PRN.TXT and RECOVER.QSH land in DIR, never in the checkout.
run: release
	mkdir -p "$(DIR)"
	cd "$(DIR)" && "$(CURDIR)/build/release/gradebook"

install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

package: release
	cd build/release && cpack -G DEB

test: release
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGRADEBOOK_SANITIZE=ON -DGRADEBOOK_TESTS=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench: packages
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGRADEBOOK_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target gradebook_bench
	./build/bench/gradebook_bench

fuzz:
	cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	      -DGRADEBOOK_FUZZ=ON -DGRADEBOOK_SANITIZE=ON
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_TARGETS)

clean:
	rm -rf build
