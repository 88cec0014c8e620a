# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT

# Aliases of the README's two commands, for those who have make.
BUILD ?= build

.PHONY: run test package
run:
	bash scripts/run $(BUILD)

test:
	bash scripts/test

package:
	bash scripts/package
