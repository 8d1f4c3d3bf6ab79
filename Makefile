# make        builds the program (build/Zentrova.exe) and every test
# make run    builds and starts the launcher under Wine
# make test   runs every test: Wine unit tests, native sanitizer tests,
#             fuzzing of the file readers, end-to-end tests in two locales
# make bench  runs the benchmarks; make gallery renders every look to PNG;
#             make fuzz fuzzes each reader for longer (FUZZ_SECONDS)

JOBS        ?= $(shell nproc)
BUILD       := build
NATIVE      := $(BUILD)/native
FUZZBUILD   := $(BUILD)/fuzz
BENCHBUILD  := $(BUILD)/bench-native
FUZZ_SECONDS ?= 600
CMAKE_WIN   := cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps win native fuzzbuild run test bench gallery fuzz clean

all: win native

deps:
	@bash tools/deps.sh

$(BUILD)/CMakeCache.txt: | deps
	$(CMAKE_WIN) >/dev/null

win: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

native: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(NATIVE) -j $(JOBS)

fuzzbuild: deps
	python3 tools/cp932-literals.py . $(FUZZBUILD)/src-tree
	CC=clang CXX=clang++ cmake -S $(FUZZBUILD)/src-tree -B $(FUZZBUILD)/out -DZV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(FUZZBUILD)/out -j $(JOBS)

run: win
	@bash tools/run.sh

test: win native fuzzbuild
	@bash tools/test-all.sh

bench: win
	cmake -S . -B $(BENCHBUILD) -DZV_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BENCHBUILD) -j $(JOBS)
	@bash tools/bench.sh

gallery: win
	@bash tools/gallery.sh

fuzz: fuzzbuild
	cd $(FUZZBUILD)/out && ctest --output-on-failure -j $(JOBS) -D ZV_FUZZ_SECONDS=$(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
