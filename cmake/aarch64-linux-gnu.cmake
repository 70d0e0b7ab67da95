# Cross-builds for 64-bit ARM Linux (the phones' CPU) with Debian's cross compiler and the
# arm64 multiarch libraries; programs built here run on this machine under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 .pc files, not the machine's own.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# Tests, and the build-time generators, run through the emulator; the multiarch loader and
# libraries sit where qemu looks by default.
find_program(SWERVE_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SWERVE_QEMU_AARCH64})
