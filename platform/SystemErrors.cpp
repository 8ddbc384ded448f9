/*
 * Turns an errno value into a short German reason. The result is a fragment without file name or
 * full stop, meant to stand behind a caller's own words. It depends on the argument alone and does
 * not read errno, so a caller must pass the value before another system call changes it.
 */
#include "platform/SystemErrors.h"

#include <cerrno>

namespace platform {

// Errors that mean the same to a player share one text: a used-up quota (EDQUOT) reads like a full
// disk (ENOSPC).
std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT: return "nicht vorhanden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "schreibgeschützt";
    case ENOSPC:
    case EDQUOT: return "Datenträger voll";
    case EISDIR: return "ein Ordner";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    // Linux reports ENXIO, for example, when a path opened as a file is a socket.
    case ENXIO:
    case ENODEV: return "keine gewöhnliche Datei";
    case EINTR: return "vom System unterbrochen";
    case EIO: return "Ein-/Ausgabefehler";
    case EEXIST: return "schon vorhanden";
    case EBUSY:
    case ETXTBSY: return "wird gerade benutzt";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENAMETOOLONG: return "Pfad zu lang";
    case ELOOP: return "Verweise im Kreis";
    case EFBIG: return "Datei zu groß";
    case EXDEV: return "auf einem anderen Datenträger";
    case ENOTEMPTY: return "Ordner nicht leer";
    case ENOMEM: return "zu wenig Speicher";
    // EWOULDBLOCK has the same value on Linux, so it gets this text too; a case of its own would
    // be a duplicate label and not compile.
    case EAGAIN: return "gerade nicht verfügbar";
    case ECONNREFUSED: return "Verbindung abgelehnt";
    case ECONNRESET: return "Verbindung von der Gegenseite zurückgesetzt";
    case ECONNABORTED: return "Verbindung abgebrochen";
    case EPIPE: return "Verbindung unterbrochen";
    case ETIMEDOUT: return "Zeit abgelaufen";
    case EHOSTUNREACH: return "Rechner nicht erreichbar";
    case ENETUNREACH: return "Netz nicht erreichbar";
    case EADDRINUSE: return "Adresse schon belegt";
    case EADDRNOTAVAIL: return "Adresse nicht verfügbar";
    // The number is kept so that an unlisted error can still be looked up: 71 gives "Systemfehler
    // 71". 0 also ends here.
    default: return "Systemfehler " + std::to_string(error);
  }
}

}  // namespace platform
