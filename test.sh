#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests under an Xvfb of its
# own, in two passes:
# - build/: the program as it ships, with the tests that run the built program
#   (label "program"), which need it at full speed;
# - build-sanitize/, built with AddressSanitizer and UndefinedBehaviorSanitizer
#   (no benchmarks): every test but the long program ones (label "long"),
#   where any report (a memory fault, a leak, undefined behaviour) fails its
#   test.
# Arguments go to both ctest runs (for example -R krgamelogic).
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh test
cmake -S . -B build -G Ninja
cmake --build build --target program_tests

source tools/xvfb.sh
zw_start_xvfb
export MESA_SHADER_CACHE_DISABLE=true
ctest --test-dir build --output-on-failure -j "$(nproc)" -L program "$@"

# -O1 and line tables only: what the sanitizers' reports need, for much less
# compiling than the shipped build's flags.
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DZW_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize
# The driver's LLVM frees with free() what it got from operator new.
# intercept_tls_get_addr=0: this compiler's runtime takes a thread's dynamic
# TLS block that happens to start 16 bytes into a page for an old glibc's
# block with a header, reads a bogus range from the bytes before it, and
# LeakSanitizer's exit check crashes scanning it ("Tracer caught signal 11").
# Today's glibc allocates those blocks with malloc, so the leak check still
# finds everything they point to.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:alloc_dealloc_mismatch=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE long "$@"
