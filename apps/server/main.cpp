// The launcher: starts the starter or the game and closes.
#include "launcher/Launcher.h"

int main(int argc, char** argv) { return launcher::RunLauncher(argc, argv); }
