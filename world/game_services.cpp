#include "world/game_services.h"

IGameServices* gameServices = nullptr;
