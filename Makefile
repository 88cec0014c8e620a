# The README's two commands.
BUILD ?= build

.PHONY: run test build
run: build
	scripts/run $(BUILD)

build:
	scripts/install-deps build
	cmake -S . -B $(BUILD) -G Ninja -DVESKER_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j

test:
	scripts/test
