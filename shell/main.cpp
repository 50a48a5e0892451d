// The dravolin executable: everything lives in the game library.
#include "shell/main_loop.h"

int main(int argc, char** argv) { return runGame(argc, argv); }
