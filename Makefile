# The README's two commands.
BUILD ?= build

.PHONY: run test build
run: build
	scripts/run $(BUILD)

build:
	scripts/install-deps run
	cmake -S . -B $(BUILD) -G Ninja -DVESKER_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j

test:
	scripts/test
