# make run   - release build, then start the program
# make test  - the release programs must build too; then a sanitizer build with
#              every warning an error, then every test
# make bench - release build of the benchmarks, then run them
JOBS ?= $(shell nproc)

.PHONY: run test bench clean

run:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target gradebook
	./build/release/gradebook

test:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target gradebook gradebook-csv
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DGRADEBOOK_SANITIZE=ON -DGRADEBOOK_TESTS=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DGRADEBOOK_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target gradebook_bench
	./build/bench/gradebook_bench

clean:
	rm -rf build
