// The session layer's wire form: a byte stream cut into frames and every body
// through every decoder, as a connection or a discovery datagram brings them.
#include <vector>

#include "fuzz/FrameStream.h"
#include "fuzz/FuzzTarget.h"
#include "platform/DPlayFrame.h"

namespace {

// Frames are joined end to end with nothing between them, so a reader of the stream has only the
// frames' own bytes to tell where one stops.
void Append(std::vector<uint8_t>& stream, const std::vector<uint8_t>& frame) {
  stream.insert(stream.end(), frame.begin(), frame.end());
}

}  // namespace

void WriteSeeds(TSeedWriter& seeds) {
  using namespace platform;
  const TGuid app{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  TDPSessionDesc session;
  session.guidApplication = app;
  session.guidInstance = app;
  // The instance starts as a copy of the application's GUID and then differs in its first element
  // alone, 7 against 1, so the seed holds two distinct but nearly equal identifiers.
  session.guidInstance[0] = 7;
  session.dwMaxPlayers = 4;
  session.dwCurrentPlayers = 2;
  session.SessionName = "Spiel Süd";
  const std::vector<std::vector<uint8_t>> frames = {
      EncodeFrame(THello{app, {}, "Kennwort"}),
      EncodeFrame(TWelcome{0, session, {{2, "Anna"}, {3, "Bernd"}}}),
      EncodeFrame(TCreatePlayerRequest{"Bernd", {9, 8, 7}}),
      EncodeFrame(TPlayerCreated{0, 3}),
      EncodeFrame(TUserMessage{2, 3, {1, 2, 3, 4, 5}}),
      EncodeFrame(TPlayerJoined{{3, "Bernd"}, 2, {1}}),
      EncodeFrame(TPlayerLeft{3, 1}),
      EncodeHeartbeat(),
      EncodeFrame(TEnumQuery{app}),
      EncodeFrame(TEnumReply{session, 47624}),
  };
  std::vector<uint8_t> all;
  // Each frame becomes a seed of its own, frame0 to frame9, and is also collected for the combined
  // seed, where later frames are reached only after the earlier ones are cut off.
  for (size_t i = 0; i < frames.size(); ++i) {
    seeds.Add("frame" + std::to_string(i), frames[i]);
    Append(all, frames[i]);
  }
  seeds.Add("stream", all);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // No result is looked at here, so a fault has to surface inside FeedFrameStream.
  FeedFrameStream(std::span<const uint8_t>(data, size));
  return 0;
}
