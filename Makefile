# The whole set-up: `make run` starts Tessarine, `make test` runs every test,
# `make bench` prints the benchmark figures. Each installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench format install deb clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# On the user's desktop when there is one; otherwise in a virtual display of its own.
run: build
	@if [ -n "$$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then \
	  $(BUILD_DIR)/tessarine; \
	else \
	  echo "No X display: starting Tessarine in a virtual display"; \
	  scripts/with-display $(BUILD_DIR)/tessarine; \
	fi

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/run-bench $(BUILD_DIR)/bench

# Checks that every C++ source is as .clang-format lays it out; FIX=1 lays them out so.
format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format $(if $(FIX),-i,--dry-run --Werror)

# PREFIX=/usr/local by default; `sudo make install PREFIX=/usr` for the system's own folders.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# build/tessarine_<version>_amd64.deb, to install with `apt-get install ./build/tessarine_….deb`.
deb: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
