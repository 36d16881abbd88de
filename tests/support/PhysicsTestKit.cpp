/*
 * Registers the ReportRecorder component from a source file, outside the shared header.
 */
#include "support/PhysicsTestKit.h"

namespace hadal::test {

HADAL_REGISTER_COMPONENT(ReportRecorder);

}  // namespace hadal::test
