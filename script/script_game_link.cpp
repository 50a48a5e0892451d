#include "script/script_game_link.h"

IScriptGameLink* scriptGameLink = nullptr;
