/*
 * Checks the bytes of the DirectPlay frame format and the texts of its result codes, without
 * opening a socket here. Most tests encode a struct, drop the four length bytes with Body and give
 * the rest to the decoder of that kind. TFrameDecoder gets the stream with its lengths, since it
 * finds the frame ends itself, and DecodeDatagram also takes a frame with its length. The last
 * test feeds mutated frames to FeedFrameStream and DecodeDatagram.
 */
#include <gtest/gtest.h>

#include <set>

#include <random>

#include "fuzz/FrameStream.h"
#include "platform/DPlayFrame.h"
#include "platform/DPlayResults.h"

using namespace platform;

namespace {

// The frame must hold at least its four length bytes, or begin() + 4 lies past the end.
std::vector<uint8_t> Body(const std::vector<uint8_t>& frame) { return {frame.begin() + 4, frame.end()}; }

// Lowest byte first: 0x01020304 becomes 04 03 02 01. Fed alone, it announces a body that never
// comes.
std::vector<uint8_t> LengthPrefix(uint32_t n) {
  return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
          static_cast<uint8_t>(n >> 24)};
}

}  // namespace

TEST(DPlayResults, PublishedCodesAndTexts) {
  EXPECT_EQ(static_cast<uint32_t>(DPERR_CONNECTING), 0x88770118u);
  EXPECT_EQ(static_cast<uint32_t>(DPERR_BUFFERTOOSMALL), 0x8877001Eu);
  EXPECT_EQ(static_cast<uint32_t>(DPERR_PENDING), 0x8000000Au);
  EXPECT_EQ(DirectPlayErrorText(DPERR_SESSIONLOST), "The connection to the session has been lost.");
  EXPECT_EQ(DirectPlayErrorText(DPERR_NOMESSAGES), "There are no messages in the receive queue.");
  EXPECT_EQ(DirectPlayErrorText(DPERR_NONEWPLAYERS), "The session is full or an incorrect password was supplied.");
}

TEST(DPlayResults, EveryCodeHasItsOwnText) {
  const HRESULT codes[] = {DPERR_ALREADYINITIALIZED, DPERR_BUFFERTOOSMALL, DPERR_CANTCREATEPLAYER, DPERR_CONNECTING,
                           DPERR_INVALIDPLAYER,      DPERR_NOMESSAGES,     DPERR_SESSIONLOST,      DPERR_PENDING,
                           DPERR_WRONGAPPLICATION,   DPERR_BADFRAME,       DPERR_TIMEOUT,          DPERR_SENDTOOBIG};
  std::set<std::string> texts;
  for (HRESULT code : codes) {
    const std::string text = DirectPlayErrorText(code);
    // The fallback text carries the code's value and would be unique too, so the size check below
    // cannot notice a code that has only that.
    EXPECT_EQ(text.find("Unrecognized"), std::string::npos) << std::hex << code;
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), std::size(codes));
}

TEST(DPlayResults, UnknownCodeNamesItsValue) {
  EXPECT_EQ(DirectPlayErrorText(MakeDPResult(0x8877FFF0)),
            "Unrecognized Error: $8877FFF0 - probably unbekannt");
  // A system error number inside is said in the player's words.
  EXPECT_EQ(DirectPlayErrorText(MakeDPResult(0x80070002)), "Unrecognized Error: $80070002 - probably nicht vorhanden");
}

TEST(DPlayFrame, EveryKindSurvivesTheRoundTrip) {
  TDPSessionDesc session;
  // The ids are marked at opposite ends, byte 0 and byte 15, so swapped ids or a copy that stops
  // short no longer compare equal.
  session.guidInstance[0] = 7;
  session.guidApplication[15] = 9;
  session.dwMaxPlayers = 4;
  session.dwCurrentPlayers = 2;
  session.SessionName = "Zavrana";

  const auto hello = DecodeHello(Body(EncodeFrame(THello{session.guidApplication, session.guidInstance, "pw"})));
  ASSERT_TRUE(hello);
  EXPECT_EQ(hello->Application, session.guidApplication);
  EXPECT_EQ(hello->Password, "pw");

  const auto welcome = DecodeWelcome(Body(EncodeFrame(TWelcome{DP_OK, session, {{0x100, "Anna"}, {0x101, "Bernd"}}})));
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->Session.SessionName, "Zavrana");
  EXPECT_EQ(welcome->Session.dwMaxPlayers, 4u);
  ASSERT_EQ(welcome->Players.size(), 2u);
  // The second entry comes out right only if the decoder stepped over the first name by its exact
  // length.
  EXPECT_EQ(welcome->Players[1].Name, "Bernd");

  const auto message = DecodeUserMessage(Body(EncodeFrame(TUserMessage{0x100, 0, {1, 2, 3, 4, 5}})));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->From, 0x100u);
  EXPECT_EQ(message->Bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5}));

  const auto joined = DecodePlayerJoined(Body(EncodeFrame(TPlayerJoined{{0x102, "Clara"}, 3, {9}})));
  ASSERT_TRUE(joined);
  EXPECT_EQ(joined->Player.Name, "Clara");
  EXPECT_EQ(joined->CurrentPlayers, 3u);

  const auto reply = DecodeEnumReply(Body(EncodeFrame(TEnumReply{session, 47301})));
  ASSERT_TRUE(reply);
  // 47301 is 0xB8C5; a port cut to one byte would come back as 197.
  EXPECT_EQ(reply->Port, 47301);
  EXPECT_EQ(reply->Session.guidInstance, session.guidInstance);
}

TEST(DPlayFrame, ABodyOfAnotherKindOrWithBytesLeftIsRefused) {
  const auto body = Body(EncodeFrame(TPlayerLeft{5, 1}));
  // The body is accepted as it stands, so the refusals below come from the wrong kind or length
  // alone.
  EXPECT_TRUE(DecodePlayerLeft(body));
  EXPECT_FALSE(DecodeHello(body));
  auto longer = body;
  longer.push_back(0);
  EXPECT_FALSE(DecodePlayerLeft(longer));
  for (size_t n = 0; n < body.size(); ++n) EXPECT_FALSE(DecodePlayerLeft(std::span(body).first(n))) << "cut to " << n;
}

TEST(DPlayFrame, CountsAndSizesAreCheckedAgainstTheBody) {
  // A message claiming more bytes than the body holds.
  auto message = Body(EncodeFrame(TUserMessage{1, 0, {1, 2, 3, 4}}));
  // 4 + 1 + 4 + 4 bytes precede the field. Its lowest byte goes from 4 to 200 while only four
  // bytes of content follow.
  message[13] = 200;  // the blob length field after magic, kind, from and to
  EXPECT_FALSE(DecodeUserMessage(message));
  // A welcome claiming a million players.
  auto welcome = Body(EncodeFrame(TWelcome{DP_OK, TDPSessionDesc{}, {}}));
  // With no players the body ends in their count, lowest byte first. Its third byte set to 0x0F
  // turns 0 into 0x000F0000, which is 983,040.
  welcome[welcome.size() - 2] = 0x0F;
  EXPECT_FALSE(DecodeWelcome(welcome));
}

TEST(DPlayFrame, DecoderCutsAStreamFedByteByByte) {
  std::vector<uint8_t> stream;
  for (int i = 0; i < 3; ++i) {
    const auto f = EncodeFrame(TUserMessage{1, 0, std::vector<uint8_t>(static_cast<size_t>(i * 100), uint8_t(i))});
    stream.insert(stream.end(), f.begin(), f.end());
  }
  TFrameDecoder decoder;
  std::vector<std::vector<uint8_t>> bodies;
  std::vector<uint8_t> body;
  for (uint8_t b : stream) {
    // One byte completes at most one frame, so every length and body is split across calls here.
    // The payloads are 0, 100 and 200 bytes, the empty one included.
    decoder.Feed(std::span(&b, 1));
    while (decoder.Next(body) == TFrameDecoder::TStatus::Frame) bodies.push_back(body);
  }
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_EQ(DecodeUserMessage(bodies[2])->Bytes.size(), 200u);
  EXPECT_EQ(decoder.Buffered(), 0u);
}

TEST(DPlayFrame, HostileStreamsAreRefusedBeforeAnythingIsAllocated) {
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Read as a length, the first four bytes are 0xEEEEEEEE, about four billion, so this fails on
  // size before its content matters.
  std::vector<uint8_t> garbage(64, 0xEE);
  const std::vector<uint8_t> noMagic = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};  // length 8, no magic
  const TCase cases[] = {
      {"oversized", LengthPrefix(0xFFFFFFF0u), "über dem Höchstwert"},
      {"just above the maximum", LengthPrefix(DPMaxFrameBody + 1), "über dem Höchstwert"},
      {"too short", LengthPrefix(2), "zu kurz"},
      {"garbage", garbage, "über dem Höchstwert"},
      {"no magic", noMagic, "Sitzungskennung"},
  };
  for (const auto& c : cases) {
    TFrameDecoder decoder;
    decoder.Feed(c.bytes);
    std::vector<uint8_t> body;
    // The cases made by LengthPrefix send no body at all, so the refusal has to come from the
    // length alone, not after waiting for more bytes.
    EXPECT_EQ(decoder.Next(body), TFrameDecoder::TStatus::Bad) << c.name;
    EXPECT_NE(decoder.Error().find(c.reason), std::string::npos) << c.name << ": " << decoder.Error();
    EXPECT_TRUE(body.empty()) << c.name;
    decoder.Feed(EncodeHeartbeat());  // a bad stream stays bad
    EXPECT_EQ(decoder.Next(body), TFrameDecoder::TStatus::Bad) << c.name;
  }
}

TEST(DPlayFrame, ADatagramHoldsExactlyOneFrame) {
  const auto query = EncodeFrame(TEnumQuery{});
  EXPECT_TRUE(DecodeDatagram(query));
  auto two = query;
  two.insert(two.end(), query.begin(), query.end());
  // Bytes left after the first frame refuse the whole datagram; the first frame is not handed out.
  EXPECT_FALSE(DecodeDatagram(two));
  EXPECT_FALSE(DecodeDatagram(std::span(query).first(query.size() - 1)));
}

TEST(DPlayFrame, MutatedAndRandomStreamsAreDecodedSafely) {
  TDPSessionDesc session;
  session.SessionName = "Zavrana";
  std::vector<std::vector<uint8_t>> seeds = {
      EncodeFrame(THello{{}, {}, "pw"}),          EncodeFrame(TWelcome{DP_OK, session, {{1, "A"}}}),
      EncodeFrame(TUserMessage{1, 0, {1, 2, 3}}), EncodeFrame(TPlayerJoined{{2, "B"}, 2, {7}}),
      EncodeFrame(TEnumReply{session, 1}),        EncodeSysCreatePlayer(TDPSysCreatePlayer{3, 2, "C", {1}}),
  };
  // The fixed seed repeats the same mutations on every run, so a failing round can be reproduced.
  std::mt19937 random(20261212);
  size_t frames = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes = seeds[random() % seeds.size()];
    // Every fourth round takes a length of 0 to 63, which cuts the seed or pads it with zeros.
    if (round % 4 == 0) bytes.resize(random() % 64);
    const int flips = 1 + static_cast<int>(random() % 4);
    // The empty check also keeps the modulo from dividing by zero after a resize to 0.
    for (int i = 0; i < flips && !bytes.empty(); ++i) bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
    if (round % 3 == 0 && !bytes.empty()) bytes.resize(random() % bytes.size());
    FeedFrameStream(bytes);
    frames += DecodeDatagram(bytes).has_value();
  }
  // Most mutations keep the frame whole, so the body decoders really ran.
  EXPECT_GT(frames, 1000u);
}
