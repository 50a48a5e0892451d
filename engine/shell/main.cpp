// The dravolin executable: everything lives in the game library.
#include "engine/shell/main_loop.h"

int main(int argc, char** argv) { return runGame(argc, argv); }
