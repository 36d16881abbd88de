// Every JSON text from outside goes through one reader: deep nesting, a repeated key and a
// number no double holds are errors that name the member, never a crash or a silent choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/JsonReader.h"
#include "engine/core/SceneStore.h"
#include "platform/Value.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + "1" +
         std::string(static_cast<std::size_t>(depth), ']');
}

std::string ErrorOf(std::string_view text, bool comments = false) {
  try {
    if (comments)
      CheckJsonText(text, true);
    else
      ParseJson(text);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(JsonReader, NestingUpToTheLimitReadsAndOneMoreIsAnError) {
  const Value v = ParseJson(Nested(kMaxJsonDepth));
  const Value* inner = &v;
  for (int i = 0; i < kMaxJsonDepth; ++i) inner = &inner->asArray().at(0);
  EXPECT_EQ(inner->asInt(), 1);
  EXPECT_NE(ErrorOf(Nested(kMaxJsonDepth + 1)).find("nested deeper than 128"), std::string::npos);
  // The cases that overflowed the stack: a hundred kilobytes of openings, closed or not.
  EXPECT_NE(ErrorOf(std::string(100000, '[')).find("nested deeper"), std::string::npos);
  EXPECT_NE(ErrorOf(Nested(50000)).find("nested deeper"), std::string::npos);
  EXPECT_NE(ErrorOf("{\"a\": " + std::string(50000, '['), true).find("\"a[0][0]"),
            std::string::npos);
}

TEST(JsonReader, ErrorsNameTheMember) {
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {R"({"objects": [], "objects": [1]})", "the key \"objects\" appears twice"},
      {R"({"a": [{"b": 1, "b": 2}]})", "the key \"b\" appears twice in \"a[0]\""},
      {R"({"a": {"deadZone": 1e400}})", "\"a.deadZone\": the number 1e400 is out of range"},
      {R"([0, 0, -1e400])", "\"[2]\": the number -1e400 is out of range"},
      {"1e400", "the top level: the number 1e400 is out of range"},
      {R"({"a": tru})", "syntax error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(ErrorOf(c.text).find(c.says), std::string::npos) << ErrorOf(c.text);
    EXPECT_NE(ErrorOf(c.text, true).find(c.says), std::string::npos) << ErrorOf(c.text, true);
  }
  // The same key in sibling objects is no repeat, and a tiny number reads as (nearly) zero.
  EXPECT_EQ(ErrorOf(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}, "a": 4}])"), "");
  EXPECT_NEAR(ParseJson("1e-400").asDouble(), 0, 1e-300);
  EXPECT_EQ(ErrorOf("// a note\n{\"a\": 1 /* and another */}", true), "");
}

TEST(JsonReader, AHundredThousandMembersKeepTheirOrder) {
  std::string text = "{";
  for (int i = 0; i < 100000; ++i)
    text += (i ? ",\"" : "\"") + std::to_string(i) + "\":" + std::to_string(i);
  const Value v = ParseJson(text + "}");
  ASSERT_EQ(v.asObject().size(), 100000u);
  EXPECT_EQ(v.asObject()[99999].first, "99999");
  EXPECT_EQ(v.asObject()[99999].second.asInt(), 99999);
}

// A broken build list is a message the program reports (as for a missing scene), not an
// exception out of the world's constructor.
TEST(SceneStoreBuildList, ABrokenListIsAMessageNotAnAbort) {
  for (const char* text : {"[\"Boot\", ", "{\"Boot\": 1}", "[\"Boot\", 3]",
                           "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                           "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["}) {
    SCOPED_TRACE(text);
    test::TempDir dir;
    std::filesystem::create_directories(dir.path + "/scenes");
    std::ofstream(dir.path + "/scenes/build.json") << text;
    std::ofstream(dir.path + "/scenes/Boot.json") << R"({"objects": []})";
    std::unique_ptr<SceneStore> store;
    ASSERT_NO_THROW(store = std::make_unique<SceneStore>(dir.path));
    EXPECT_EQ(store->buildError().rfind("scenes/build.json: ", 0), 0u) << store->buildError();
    EXPECT_TRUE(store->HasScene("Boot"));
  }
  test::TempDir good;
  std::filesystem::create_directories(good.path + "/scenes");
  std::ofstream(good.path + "/scenes/build.json") << R"(["Boot"])";
  EXPECT_EQ(SceneStore(good.path).buildError(), "");
}

}  // namespace
}  // namespace hadal
