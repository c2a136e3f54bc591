# Settings of the sanitizer build (CLUBSIM_SANITIZE) beyond -fsanitize=address,undefined, for
# g++ and clang alike.
include(CheckCXXSourceCompiles)

# The enum check: a value loaded into an enumeration that cannot hold it (the Thrift library's
# type codes, any enumeration read from outside). Both compilers put it in "undefined"; it is
# named here so that it stays on whatever the group holds.
set(CMAKE_REQUIRED_FLAGS "-fsanitize=enum")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=enum")
check_cxx_source_compiles("int main() { return 0; }" CLUBSIM_HAS_SANITIZE_ENUM)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(CLUBSIM_HAS_SANITIZE_ENUM)
  add_compile_options(-fsanitize=enum)
  add_link_options(-fsanitize=enum)
endif()

# clang only: the one check a library header trips on every use, left out for that header alone
# (cmake/sanitizer-ignorelist.txt says which and why).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options("-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt")
endif()
