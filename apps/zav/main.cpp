// The game program: start-up, play, shutdown and the hand-over to the launcher.
#include "shell/GameProgram.h"

int main() { return RunGameProgram(); }
