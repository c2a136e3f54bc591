# Settings shared by the build scripts (sourced by scripts/test, run, bench and fuzz):
#
#   CLUBSIM_COMPILER  gcc (the default) or clang. With clang the build directory gets the
#                     suffix "-clang" (build/test-clang, ...) and scripts/deps also installs
#                     clang and its sanitizer and fuzzer runtimes.
#   CLUBSIM_JOBS      parallel build and test jobs; the default is every core.
#   CLUBSIM_BUILD_TYPE  scripts/test only: Debug (the default, with AddressSanitizer and
#                     UndefinedBehaviorSanitizer), or RelWithDebInfo or Release to build and run the
#                     tests optimised (g++ -O2, no sanitizers), in a folder of its own
#                     (build/test-relwithdebinfo, build/test-release), so that a test which holds
#                     only unoptimised cannot hide.
#   CLUBSIM_PCH       scripts/test and test-armhf: ON or OFF, precompiled headers (default: on
#                     with g++, off with clang; cmake/ClubsimLayer.cmake says when OFF is better).
#
# Sets clubsim_compiler_args (CMake arguments), clubsim_build_suffix, clubsim_jobs and
# clubsim_test_build_type.
case "${CLUBSIM_COMPILER:-gcc}" in
  gcc | g++)
    # CMake's default compiler, so that existing build directories keep their cache.
    clubsim_compiler_args=()
    clubsim_build_suffix=""
    ;;
  clang | clang++)
    clubsim_compiler_args=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    clubsim_build_suffix="-clang"
    ;;
  *)
    echo "CLUBSIM_COMPILER is '${CLUBSIM_COMPILER}': use gcc or clang" >&2
    exit 2
    ;;
esac
export CLUBSIM_COMPILER="${CLUBSIM_COMPILER:-gcc}"

clubsim_jobs="${CLUBSIM_JOBS:-$(nproc 2>/dev/null || echo 4)}"
if ! [[ "$clubsim_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "CLUBSIM_JOBS is '${clubsim_jobs}': use a whole number of jobs, 1 or more" >&2
  exit 2
fi

clubsim_test_build_type="${CLUBSIM_BUILD_TYPE:-Debug}"
case "$clubsim_test_build_type" in
  Debug | RelWithDebInfo | Release) ;;
  *)
    echo "CLUBSIM_BUILD_TYPE is '${clubsim_test_build_type}': use Debug, RelWithDebInfo or Release" >&2
    exit 2
    ;;
esac

case "${CLUBSIM_PCH:-}" in
  "" | ON | OFF) ;;
  *)
    echo "CLUBSIM_PCH is '${CLUBSIM_PCH}': use ON or OFF" >&2
    exit 2
    ;;
esac
