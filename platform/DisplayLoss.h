#pragma once
// The end of a program whose display server went away. The X library reports a
// broken connection through one handler for the whole process and ends the program
// with exit() once that handler returns: exit() then runs the destructors of the
// program's static objects, the window among them, and SDL's destruction of the
// window waits on the dead connection for an answer that never comes, at full
// speed, for ever. The handler installed here says what happened and ends the
// process at once instead, from whichever thread met the broken connection.
namespace platform {

// What the player reads on stderr when the display is gone.
inline constexpr char kDisplayLostText[] = "Zavrana: Die Verbindung zum Bildschirm ist abgerissen.";
// The exit code of such an end.
inline constexpr int kDisplayLostExitCode = 1;

// Takes over the X library's handler of a broken connection once SDL's video runs
// on X; under any other video driver it does nothing.
void EndOnDisplayLoss();

}  // namespace platform
