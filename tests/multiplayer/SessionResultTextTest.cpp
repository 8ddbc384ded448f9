#include "multiplayer/SessionResultText.h"

#include <gtest/gtest.h>

#include "platform/DPlayResults.h"

using namespace platform;

// What a player who is refused reads: German words for what happened, never the
// session layer's English description.
TEST(SessionResultText, EveryRefusalAPlayerMeetsReadsInGerman) {
  const struct {
    HRESULT Result;
    const char* Text;
  } cases[] = {
      {DPERR_NONEWPLAYERS, "Das Spiel ist voll."},
      {DPERR_NOSESSIONS, "Dieses Netzwerkspiel gibt es nicht mehr."},
      {DPERR_TIMEOUT, "Der Gastgeber antwortet nicht."},
      {DPERR_SESSIONLOST, "Die Verbindung zum Netzwerkspiel ist verloren."},
      {DPERR_NOCONNECTION, "Keine Verbindung zum Gastgeber."},
      {MakeDPResult(0x88771234), "Netzwerkfehler (Code 88771234)."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SessionResultText(c.Result), c.Text);
    EXPECT_NE(SessionResultText(c.Result), DirectPlayErrorText(c.Result));
  }
}
