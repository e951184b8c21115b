# The libFuzzer build (-DVELORIA_FUZZ=ON, clang only; docs/HARDENING.md). Every library is built
# with coverage and the sanitizers so that the fuzzer sees into the loaders it drives.
option(VELORIA_FUZZ "Build the libFuzzer targets under fuzz/ (needs clang)" OFF)
if(VELORIA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELORIA_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
