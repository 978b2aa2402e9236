# The Debian packages the project builds and tests with; sourced by the other scripts.
BUILD_PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev qt6-base-dev libgl-dev libx11-dev fonts-liberation xvfb xauth x11-utils)
CHECK_PACKAGES=(clang libclang-rt-14-dev)
