/*
 * Builds a fully filled popup request from the caller's background, text and timings; nothing is
 * queued here.
 */
#include "script/script_game_link.h"

#include "engine/core/screen.h"

IScriptGameLink* scriptGameLink = nullptr;

HudMessageRequest popupMessage(const Sprite* background, const std::string& text, int holdFrames, int fadeFrames) {
    HudMessageRequest m;
    m.background = background;
    m.text = text;
    m.boxWidth = 100;
    m.boxHeight = 100;
    m.holdFrames = holdFrames;
    // A logical width of 1024 gives 382, so the box spans x 382 to 682.
    m.rectX = logicalScreenSize.width / 2 - 130;
    m.rectY = 25;
    m.rectWidth = 300;
    m.rectHeight = 50;
    m.backgroundX = m.rectX;
    m.backgroundY = 50;
    m.channel = 1;
    m.showBackground = true;
    m.showText = true;
    m.textShadow = true;
    m.fadeFrames = fadeFrames;
    m.fadeMaxAlpha = 1.0f;
    return m;
}
