// A test that needs something outside the build (a PostgreSQL cluster,
// Chromium, a generated file) skips when it is missing, and ctest shows it as
// Skipped. With BRIVALE_REQUIRE_ALL=1 in the environment (CI sets it) the
// test fails instead, naming what was missing.
//
//   if (!cluster.Running()) BRIVALE_SKIP_UNLESS_REQUIRED() << "PostgreSQL: " << cluster.Error();
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace brivale_test {

inline bool Require_All() {
  const char* value = std::getenv("BRIVALE_REQUIRE_ALL");
  return value && std::strcmp(value, "") != 0 && std::strcmp(value, "0") != 0;
}

inline ::testing::TestPartResult::Type Missing_Result() {
  return Require_All() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* Missing_Heading() {
  return Require_All() ? "BRIVALE_REQUIRE_ALL=1 and this is missing" : "Skipped for want of";
}

}  // namespace brivale_test

// Returns from the current test function (or SetUp) as GTEST_SKIP or
// GTEST_FAIL do, with the message streamed after it (what was missing).
#define BRIVALE_SKIP_UNLESS_REQUIRED()                                                                 \
  return ::testing::internal::AssertHelper(::brivale_test::Missing_Result(), __FILE__, __LINE__, \
                                           ::brivale_test::Missing_Heading()) = ::testing::Message()
