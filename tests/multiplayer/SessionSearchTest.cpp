// The session search: six passes spread over the session layer's time-out, the
// first at the start, and none after a stop or without a session object.
#include <gtest/gtest.h>

#include "fixtures/SetupDialogScope.h"
#include "multiplayer/NetStartup.h"
#include "platform/DPlayTypes.h"

namespace {

class SessionSearchTest : public ::testing::Test {
 protected:
  TNetSetupDialog dialog_;  // the scope's loopback settings, nothing of the dialog itself
  TSetupDialogScope scope_{dialog_};
};

}  // namespace

TEST_F(SessionSearchTest, SixPassesOverTheTimeOutThenTheSearchIsFinished) {
  std::string error;
  EXPECT_FALSE(SessionEnumerator.Start(&error));
  EXPECT_EQ(error, "Keine Netzwerkverbindung");
  ASSERT_TRUE(CreateNetworkObjects("", &error)) << error;
  ASSERT_TRUE(SessionEnumerator.Start(&error)) << error;  // the first pass at once
  const uint32_t interval = platform::TDPCaps{}.dwTimeout / 5;
  for (int pass = 2; pass <= 6; ++pass) {
    EXPECT_TRUE(SessionEnumerator.Running()) << pass;
    EXPECT_FALSE(SessionEnumerator.Advance(interval - 1)) << pass;  // not due yet
    EXPECT_TRUE(SessionEnumerator.Advance(1)) << pass;
  }
  EXPECT_FALSE(SessionEnumerator.Running());
  EXPECT_TRUE(SessionEnumerator.Finished());
  EXPECT_FALSE(SessionEnumerator.Advance(interval * 3));

  ASSERT_TRUE(SessionEnumerator.Start(&error));
  SessionEnumerator.Stop();
  EXPECT_FALSE(SessionEnumerator.Running());
  EXPECT_FALSE(SessionEnumerator.Advance(interval * 3));
}
