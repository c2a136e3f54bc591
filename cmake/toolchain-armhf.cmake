# Cross build for the TV box's processor (32-bit ARM, hard float) with Debian's cross compilers
# and the armhf libraries installed side by side with the host's (dpkg --add-architecture armhf;
# scripts/test-armhf installs them):
#
#   cmake -S . -B build/armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake
#
# The build-time tools (the record tool, the placeholder pictures' writer) are programs of the
# build itself; they and the tests run through the emulator named by
# CMAKE_CROSSCOMPILING_EMULATOR, by default qemu-arm when it is installed. Without one, give the
# tools of a host build with -DCLUBSIM_HOST_TOOLS_DIR=<host build folder> (cmake/ClubsimHostTools.cmake).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# 64-bit file offsets: with 32-bit ones a large file cannot be read whole, and under the emulator
# readdir fails with EOVERFLOW on a host file system whose inode numbers do not fit 32 bits.
# -Wno-psabi: g++ notes every function that passes a std::pair or similar record by value that
# its ABI changed in GCC 7; the notes (some hundreds) would bury the real warnings.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -Wno-psabi")

# Libraries and headers come from the cross compiler's own root and from the multiarch folders
# of the system (/usr/lib/arm-linux-gnueabihf, /usr/include/arm-linux-gnueabihf); programs run
# at build time (the Thrift compiler) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the armhf libraries' descriptions, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(CLUBSIM_QEMU_ARM qemu-arm)
  if(CLUBSIM_QEMU_ARM)
    # In the cache, where scripts/run finds it to start the build's programs.
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CLUBSIM_QEMU_ARM}" CACHE STRING "Runs the build's programs on the host")
  endif()
endif()
