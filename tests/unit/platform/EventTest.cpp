// The event type of the class-wide announcements: subscribe, leave, raise.
#include <gtest/gtest.h>

#include "engine/core/ObjectDiagnostics.h"
#include "platform/Event.h"

namespace hadal {
namespace {

TEST(Event, RaisesToTheSubscribersOfTheMomentInOrder) {
  Event e;
  std::string heard;
  int second = 0;
  const int a = e.Subscribe([&] {
    heard += "a";
    e.Unsubscribe(second);                  // leaves from the next raise on
    e.Subscribe([&] { heard += "late"; });  // joins from the next raise on
  });
  second = e.Subscribe([&] { heard += "b"; });
  e.Raise();
  EXPECT_EQ(heard, "ab");
  e.Unsubscribe(a);
  e.Unsubscribe(a);  // twice is harmless
  e.Unsubscribe(999);
  heard.clear();
  e.Raise();
  EXPECT_EQ(heard, "late");
  EXPECT_EQ(ObjectDiagnostics::SubscriberCount(e), 1u);
}

}  // namespace
}  // namespace hadal
