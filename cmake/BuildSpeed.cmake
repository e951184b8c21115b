# Precompiled headers (-DVELORIA_PCH=ON) for builds made once and thrown away, such as CI's
# sanitizer and fuzzing builds: every file of the game and of the tests parses the same standard
# library, JSON and GoogleTest headers, which under the sanitizers cost a third of a test
# file's compile. Left off by default, so that a normal build still checks that every file
# includes what it uses.
option(VELORIA_PCH "Precompile the standard library, JSON and GoogleTest headers" OFF)

set(VELORIA_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

# The game library (the engine's modules are too small to earn their own).
function(veloria_precompile target)
  if(VELORIA_PCH)
    target_precompile_headers(${target} PRIVATE ${VELORIA_PCH_HEADERS})
  endif()
endfunction()

# The test binaries share the one precompiled for the test support library (the same flags).
function(veloria_precompile_tests support)
  if(VELORIA_PCH)
    target_precompile_headers(${support} PRIVATE ${VELORIA_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()
function(veloria_reuse_test_pch target support)
  if(VELORIA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${support})
  endif()
endfunction()
