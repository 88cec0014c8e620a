# Aliases of the README's two commands, for those who have make.
BUILD ?= build

.PHONY: run test package
run:
	bash scripts/run $(BUILD)

test:
	bash scripts/test

package:
	bash scripts/package
