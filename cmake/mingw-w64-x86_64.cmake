# SPDX-FileCopyrightText: 2026 the Vesker developers
# SPDX-License-Identifier: MIT

# Cross-builds the Windows (x86-64) programs with Debian's mingw-w64:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread variant of the compiler, because GoogleTest needs
# std::mutex and std::thread, which the win32 variant of GCC 12 lacks.
# Its long double is the x87 80-bit type, as NumberConvert.h demands.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VESKER_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${VESKER_MINGW_TRIPLET}-gcc-posix ${VESKER_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${VESKER_MINGW_TRIPLET}-g++-posix ${VESKER_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VESKER_MINGW_TRIPLET}-windres)

# VESKER_WINDOWS_PREFIX: the static Qt and libjpeg for Windows
# (scripts/build-qt-windows prints where it put them).
set(VESKER_WINDOWS_PREFIX "" CACHE PATH "Static Qt and libjpeg built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${VESKER_MINGW_TRIPLET} ${VESKER_WINDOWS_PREFIX})
if(VESKER_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${VESKER_WINDOWS_PREFIX})
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VESKER_WINDOWS_PREFIX)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime, libgcc and winpthreads linked in,
# so no DLL has to be shipped beside the program.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests run the programs under Wine, headless, in a prefix of their own
# inside the build folder (scripts/wine-run); ctest and the GoogleTest
# discovery go through this emulator.
get_filename_component(VESKER_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(VESKER_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix of the tests")
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${VESKER_SOURCE_ROOT}/scripts/wine-run;${VESKER_WINEPREFIX}")
endif()
