// The scripted run's dump is read by other programs: it must be JSON, and JSON
// is UTF-8, whatever another machine's player put in a name or a chat line.
#include <gtest/gtest.h>

#include "fixtures/WorldFixture.h"
#include "platform/Text1252.h"
#include "shell/ScriptedRun.h"
#include "world/ChatLines.h"

namespace {

class SnapshotJsonTest : public fixture::WorldTest {
 protected:
  void TearDown() override { ClearChatLines(); }
};

// The "chat" array of a dump: the text between its brackets.
std::string ChatArray(const std::string& json) {
  const size_t start = json.find("\"chat\": [");
  if (start == std::string::npos) return {};
  const size_t end = json.find("]", start);
  return json.substr(start, end - start + 1);
}

}  // namespace

TEST_F(SnapshotJsonTest, ChatLinesOfAnyBytesBecomeValidJsonStrings) {
  ClearChatLines();
  AddChatLine("<Wirt>: Gr\xFC\xDF"
              "e \"hier\"\n\x01\\");
  const std::string json = GameSnapshotJson();
  EXPECT_EQ(platform::ValidUtf8(json), json);
  EXPECT_EQ(ChatArray(json), "\"chat\": [\"<Wirt>: Grüße \\\"hier\\\"\\u000a\\u0001\\\\\"]");
}
