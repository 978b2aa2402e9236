# The Debian 12 packages the project builds and tests with; sourced by the other scripts.
# One package a line, so that additions merge cleanly.

# The programs: a compiler, CMake and Qt.
PROGRAM_PACKAGES=(
  cmake
  make
  g++
  qt6-base-dev
  libgl-dev         # the OpenGL headers that Qt's CMake files require
  libxkbcommon-dev  # XKB, which Qt's CMake files look for (and warn about when missing)
  libx11-dev        # the lock keys' state, read from the X server
)

# The tests and benchmarks.
TEST_PACKAGES=(
  libgtest-dev
  libbenchmark-dev
  fonts-liberation    # Liberation Mono, the metric twin of the editor's Courier New
  xvfb                # the real-window check runs the editor on a virtual display
  xauth
  x11-utils
  desktop-file-utils  # desktop-file-validate checks the installed desktop entry
  e2fsprogs           # mkfs.ext2: a disk image without room reservations for the saving tests
  xdotool             # keys typed into the real program under the virtual display
)

BUILD_PACKAGES=("${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}")

# The reader under sanitizers and the fuzzer (scripts/check-reader.sh).
CHECK_PACKAGES=(
  clang
  libclang-rt-14-dev
)

# The layout of the sources (scripts/format.sh).
FORMAT_PACKAGES=(
  clang-format
)
