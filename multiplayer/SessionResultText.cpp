/*
 * Turns a session layer's result code into a German sentence for the player, by table lookup with
 * a numeric fallback.
 */
#include "multiplayer/SessionResultText.h"

#include <cstdio>

#include "platform/DPlayResults.h"

using namespace platform;

std::string SessionResultText(HRESULT result) {
  struct TText {
    HRESULT Result;
    const char* Text;
  };
  // Several codes may share one sentence, but a code needs only one row: the search stops at the
  // first match.
  static constexpr TText Texts[] = {
      {DPERR_NONEWPLAYERS, "Das Spiel ist voll."},
      {DPERR_CANTADDPLAYER, "Das Spiel ist voll."},
      {DPERR_NOSESSIONS, "Dieses Netzwerkspiel gibt es nicht mehr."},
      {DPERR_INVALIDPASSWORD, "Das Kennwort stimmt nicht."},
      {DPERR_WRONGAPPLICATION, "Dort läuft kein Spiel dieses Programms."},
      {DPERR_TIMEOUT, "Der Gastgeber antwortet nicht."},
      {DPERR_NOCONNECTION, "Keine Verbindung zum Gastgeber."},
      {DPERR_SESSIONLOST, "Die Verbindung zum Netzwerkspiel ist verloren."},
      {DPERR_CONNECTIONLOST, "Die Verbindung zum Netzwerkspiel ist verloren."},
      {DPERR_PLAYERLOST, "Die Verbindung zum Netzwerkspiel ist verloren."},
      {DPERR_CANNOTCREATESERVER, "Das Netzwerkspiel lässt sich nicht eröffnen: der Anschluss ist belegt."},
      {DPERR_INVALIDADDRESS, "Die Adresse des Gastgebers ist ungültig."},
      {DPERR_UNAVAILABLE, "Das Netzwerk ist nicht verfügbar."},
  };
  for (const TText& t : Texts)
    if (t.Result == result) return t.Text;
  // Any code without a row, a success value included, ends up here. Eight hex digits and the
  // terminator take 9 of the 16 bytes. The cast gives %X the unsigned value it expects, so a
  // negative HRESULT such as 0x80004005 prints as 80004005.
  char code[16];
  std::snprintf(code, sizeof code, "%08X", static_cast<unsigned>(result));
  return std::string("Netzwerkfehler (Code ") + code + ").";
}
