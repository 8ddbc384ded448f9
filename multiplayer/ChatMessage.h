#pragma once
// A chat line (code 0, to all, from any machine): the text, a terminating zero and
// three spare bytes, so a text of n bytes is sent as n + 8. The receiver names the
// sender by its session name.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Longer texts are cut: the typed line holds 60 characters.
constexpr size_t ChatTextLimit = 255;

std::vector<uint8_t> EncodeChat(const std::string& text);
// The text up to the first zero; nothing for a record that is not a chat record
// (too short or too long for one, no zero inside).
std::optional<std::string> DecodeChat(std::span<const uint8_t> record);

void SendChatText(const std::string& text);
// The line the chat list shows: "<name>: text".
std::string ChatLine(const std::string& senderName, const std::string& text);
// The receiver's part: the line from the sender's name at the top of the list.
void ReceiveChat(int32_t senderId, std::span<const uint8_t> record);
