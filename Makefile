# make run   - release build, then start the program
# make test  - the release programs must build too; then a sanitizer build with
#              every warning an error, then every test
# make bench - release build of the benchmarks, then run them
# make fuzz  - clang build of the fuzz targets, then run each of them for
#              FUZZ_SECONDS with FUZZ_WORKERS processes (FUZZ_TARGETS picks some)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_WORKERS ?= 3
FUZZ_TARGETS ?=

.PHONY: run test bench fuzz clean

run:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target gradebook
	./build/release/gradebook

test:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target gradebook gradebook-csv gradebook-xlsx
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGRADEBOOK_SANITIZE=ON -DGRADEBOOK_TESTS=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench:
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
