/*
 * Defines the result codes as compile-time constants, together with the test for success and the
 * function that describes them. The codes also travel between machines, in the Welcome and
 * PlayerCreated frames, so a changed value would be misread by a peer built with the old one.
 * Codes are compared by exact value; the sign alone tells success from failure.
 */
#pragma once
// Result codes of the session layer and their texts. Success codes are 0 or
// above; DPERR_PENDING (an asynchronous send under way) is a failure code by its
// sign, which callers that send asynchronously accept.
#include <cstdint>
#include <string>

#include "platform/WinTypes.h"

namespace platform {

// Lets the codes be written as unsigned hexadecimal. 0x8877001E has its top bit set and becomes a
// negative HRESULT, which DPSucceeded takes as a failure.
constexpr HRESULT MakeDPResult(uint32_t code) { return static_cast<HRESULT>(code); }
constexpr bool DPSucceeded(HRESULT r) { return r >= 0; }

inline constexpr HRESULT DP_OK = 0;
// DPSucceeded returns false for this one, so a caller that accepts it has to compare with it by
// name.
inline constexpr HRESULT DPERR_PENDING = MakeDPResult(0x8000000A);
inline constexpr HRESULT DPERR_GENERIC = MakeDPResult(0x80004005);
// A Win32-facility code, but its entry in the text table is found before the system is asked.
inline constexpr HRESULT DPERR_INVALIDPARAMS = MakeDPResult(0x80070057);
inline constexpr HRESULT DPERR_OUTOFMEMORY = MakeDPResult(0x8007000E);
inline constexpr HRESULT DPERR_UNSUPPORTED = MakeDPResult(0x80004001);
// Codes with the upper half 0x8877 have no system text, so their description depends on the table
// alone.
inline constexpr HRESULT DPERR_ALREADYINITIALIZED = MakeDPResult(0x88770005);
inline constexpr HRESULT DPERR_ACCESSDENIED = MakeDPResult(0x8877000A);
inline constexpr HRESULT DPERR_ACTIVEPLAYERS = MakeDPResult(0x88770014);
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = MakeDPResult(0x8877001E);
inline constexpr HRESULT DPERR_CANTADDPLAYER = MakeDPResult(0x88770028);
// Also the answer to a member that asks for a second player on the same connection.
inline constexpr HRESULT DPERR_CANTCREATEPLAYER = MakeDPResult(0x8877003C);
inline constexpr HRESULT DPERR_CANTCREATESESSION = MakeDPResult(0x88770046);
inline constexpr HRESULT DPERR_INVALIDFLAGS = MakeDPResult(0x88770078);
inline constexpr HRESULT DPERR_INVALIDOBJECT = MakeDPResult(0x88770082);
inline constexpr HRESULT DPERR_INVALIDPLAYER = MakeDPResult(0x88770096);
// Also given to a joining caller whose connection ends before a usable Welcome.
inline constexpr HRESULT DPERR_NOCONNECTION = MakeDPResult(0x887700AA);
inline constexpr HRESULT DPERR_NOMESSAGES = MakeDPResult(0x887700BE);
inline constexpr HRESULT DPERR_NOSESSIONS = MakeDPResult(0x887700DC);
inline constexpr HRESULT DPERR_SENDTOOBIG = MakeDPResult(0x887700E6);
inline constexpr HRESULT DPERR_TIMEOUT = MakeDPResult(0x887700F0);
inline constexpr HRESULT DPERR_UNAVAILABLE = MakeDPResult(0x887700FA);
inline constexpr HRESULT DPERR_BUSY = MakeDPResult(0x8877010E);
inline constexpr HRESULT DPERR_CONNECTING = MakeDPResult(0x88770118);
inline constexpr HRESULT DPERR_CANNOTCREATESERVER = MakeDPResult(0x88770122);
inline constexpr HRESULT DPERR_PLAYERLOST = MakeDPResult(0x8877012C);
inline constexpr HRESULT DPERR_SESSIONLOST = MakeDPResult(0x88770136);
inline constexpr HRESULT DPERR_UNINITIALIZED = MakeDPResult(0x88770140);
// Sent both when all seats are taken and when the session's flags forbid joining, so a client
// cannot tell these apart.
inline constexpr HRESULT DPERR_NONEWPLAYERS = MakeDPResult(0x8877014A);
inline constexpr HRESULT DPERR_INVALIDPASSWORD = MakeDPResult(0x88770154);
inline constexpr HRESULT DPERR_CONNECTIONLOST = MakeDPResult(0x88770168);
inline constexpr HRESULT DPERR_NOTHANDLED = MakeDPResult(0x88770172);
inline constexpr HRESULT DPERR_ALREADYREGISTERED = MakeDPResult(0x8877017C);
inline constexpr HRESULT DPERR_WRONGAPPLICATION = MakeDPResult(0x88770186);
inline constexpr HRESULT DPERR_BADFRAME = MakeDPResult(0x88770190);
inline constexpr HRESULT DPERR_INVALIDADDRESS = MakeDPResult(0x8877019A);

// The description of a code; unknown codes give
// "Unrecognized Error: $XXXXXXXX - probably <system text>".
std::string DirectPlayErrorText(HRESULT result);

}  // namespace platform
