// The starter: the player's choice of game, handed over to the launcher.
#include "starter/StarterProgram.h"

int main(int argc, char** argv) { return starter::RunStarterProgram(argc, argv); }
