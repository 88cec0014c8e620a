# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT

# The fuzz targets, one source file each (fuzz/<name>.cpp): read by
# fuzz/CMakeLists.txt (the libFuzzer programs) and tests/CMakeLists.txt (the
# seed corpus replays). A new target is added here and nowhere else.
set(VESKER_FUZZ_TARGETS spell_indonesian convert_input number_to_text ini_text clipboard_tick
                        word_options money_words)
# The ones that also need the window's JPEG decoder, where it is built.
set(VESKER_FUZZ_JPEG_TARGETS decode_jpeg)
