/*
 * Runs the ServiceTest suite once for each of two storage backends.
 */
#include "ServiceFixture.h"

namespace zsvc::test {
INSTANTIATE_TEST_SUITE_P(Storage, ServiceTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);
}  // namespace zsvc::test
