# Run by a test that stands for something missing from this machine (WHAT):
# it prints gtest's skip line, which ctest shows as Skipped, or fails under
# BRIVALE_REQUIRE_ALL=1 naming what is missing.
set(required "$ENV{BRIVALE_REQUIRE_ALL}")
if(required STREQUAL "" OR required STREQUAL "0")
  message("[  SKIPPED ] missing: ${WHAT}")
else()
  message(FATAL_ERROR "BRIVALE_REQUIRE_ALL=1 and missing: ${WHAT}")
endif()
