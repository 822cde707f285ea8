#pragma once
// Counts the calls of operator new (and new[]) made by the calling thread, for tests that show a
// path allocates nothing once it has been set up:
//
//   const auto before = testsupport::newCalls();
//   runThePath();
//   EXPECT_EQ(testsupport::newCalls() - before, 0u);
//
// Linked into every test executable through the support library: the replacement operators count
// and hand the call on to the next definition (the sanitizer's or the standard library's), so every
// check of the sanitizers on new and delete stays as it was.
#include <cstdint>

namespace testsupport {

std::uint64_t newCalls();

} // namespace testsupport
