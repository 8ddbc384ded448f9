/*
 * Turns a result code into readable text for logs and callers. DirectPlayErrorText first searches
 * a fixed table; a code not found there is printed in hexadecimal, followed by what
 * SystemDescription can say about it. Nothing here keeps state, and every code yields some text.
 */
#include "platform/DPlayResults.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/SystemErrors.h"

namespace platform {
namespace {

// The text points to a string literal, so entries own nothing and need no cleanup.
struct TResultText {
  HRESULT code;
  const char* text;
};

// Searched from the top, so the first entry with a code wins and the order matters only for
// duplicates. A new code in the header needs a line here, or it is shown as unrecognized.
constexpr TResultText ResultTexts[] = {
    {DP_OK, "The request completed successfully."},
    {DPERR_PENDING, "The send request is queued and will be completed asynchronously."},
    {DPERR_GENERIC, "An undefined error condition occurred."},
    {DPERR_INVALIDPARAMS, "One or more of the parameters passed to the method are invalid."},
    {DPERR_OUTOFMEMORY, "There is insufficient memory to perform the requested operation."},
    {DPERR_UNSUPPORTED, "The function or feature is not available in this implementation."},
    {DPERR_ALREADYINITIALIZED, "This object is already initialized."},
    {DPERR_ACCESSDENIED, "The session is not open to new players."},
    {DPERR_ACTIVEPLAYERS, "The requested operation cannot be performed because there are existing active players."},
    {DPERR_BUFFERTOOSMALL, "The supplied buffer is not large enough to contain the requested data."},
    {DPERR_CANTADDPLAYER, "The player cannot be added to the session."},
    {DPERR_CANTCREATEPLAYER, "A new player cannot be created."},
    {DPERR_CANTCREATESESSION, "A new session cannot be created."},
    {DPERR_INVALIDFLAGS, "The flags passed to this method are invalid."},
    {DPERR_INVALIDOBJECT, "The object is not open or not usable for this request."},
    {DPERR_INVALIDPLAYER, "The player ID is not recognized as a valid player ID for this game session."},
    {DPERR_NOCONNECTION, "No communication link was established."},
    {DPERR_NOMESSAGES, "There are no messages in the receive queue."},
    {DPERR_NOSESSIONS, "There are no existing sessions for this game."},
    {DPERR_SENDTOOBIG, "The message being sent is larger than a frame may carry."},
    {DPERR_TIMEOUT, "The operation could not be completed in the specified time."},
    {DPERR_UNAVAILABLE, "The requested function is not available at this time."},
    {DPERR_BUSY, "A message cannot be sent because the transmission medium is busy."},
    {DPERR_CONNECTING, "The method is in the process of connecting to the network."},
    {DPERR_CANNOTCREATESERVER, "The host cannot listen for players on its port."},
    {DPERR_PLAYERLOST, "A player has lost the connection to the session."},
    {DPERR_SESSIONLOST, "The connection to the session has been lost."},
    {DPERR_UNINITIALIZED, "The requested object has not been initialized."},
    {DPERR_NONEWPLAYERS, "The session is full or an incorrect password was supplied."},
    {DPERR_INVALIDPASSWORD, "An invalid password was supplied when attempting to join a session."},
    {DPERR_CONNECTIONLOST, "The service provider connection was reset while data was being sent."},
    {DPERR_NOTHANDLED, "The request was not handled."},
    {DPERR_ALREADYREGISTERED, "This object is already registered."},
    {DPERR_WRONGAPPLICATION, "The session belongs to another application."},
    {DPERR_BADFRAME, "A malformed frame was received from the network."},
    {DPERR_INVALIDADDRESS, "The address of the session host is not valid."},
};

// What the system says about a code: Win32-facility codes carry an error number
// in their low word; other codes have no system text.
std::string SystemDescription(HRESULT result) {
  // Unsigned, so that the mask and comparison below work on the plain bits of a negative code.
  const auto code = static_cast<uint32_t>(result);
  // 0x80070005 has the upper half 0x8007 and gives SystemErrorText(5). 0x88770001 has another
  // upper half and gives "unbekannt".
  if ((code & 0xFFFF0000u) == 0x80070000u) return SystemErrorText(static_cast<int>(code & 0xFFFFu));
  return "unbekannt";
}

}  // namespace

// Success codes are looked up like failures: DP_OK has its own text, but an unlisted positive code
// is also called an unrecognized error.
std::string DirectPlayErrorText(HRESULT result) {
  for (const auto& entry : ResultTexts)
    if (entry.code == result) return entry.text;
  char head[64];
  // The precision pads to eight digits, so 1 appears as $00000001. The head comes to 41 characters
  // and fits the buffer with its terminator.
  std::snprintf(head, sizeof head, "Unrecognized Error: $%.08X - probably ", static_cast<unsigned>(result));
  return head + SystemDescription(result);
}

}  // namespace platform
