// A console on an empty test scene that answers into a string; Run gives back each answer
// parsed, Error its error text (empty when there is none).
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/console/Console.h"
#include "support/TestEngine.h"

namespace hadal::test {

class ConsoleFixture : public ::testing::Test {
 protected:
  ConsoleFixture() { t.Open("Empty", R"({"objects": []})"); }
  Value Run(const std::string& line) {
    const std::size_t before = out.str().size();
    console.Execute(line);
    return ParseJson(out.str().substr(before));
  }
  static std::string Error(const Value& answer) {
    const Value* e = answer.find("error");
    return e ? e->asString() : "";
  }

  TestEngine t;
  std::ostringstream out;
  Console console{t.engine(), out};
};

}  // namespace hadal::test
