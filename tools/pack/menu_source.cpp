// The source kind of menu files: "<name>.menu.lua" becomes the compiled menu "<name>.bin".
// The source returns one table; every field is optional (missing means empty or 0):
//
//   return {
//     background = { image = "game/data/images/menus/splash_back", z = 0, fade = 0,
//                    duration = 0 },                      -- frames; duration 0 = always shown
//     onShow = { action, ... }, onHide = { action, ... },
//     sprites = { sprite, ... }, maps = { sprite, ... }, spareSprites = { sprite, ... },
//     texts = { text, ... }, goldTexts = { text, ... },
//     buttons = { button, ... },
//     sliders = { { bar = sprite, knob = sprite, caption = text, actions = { action, ... },
//                   state = state } },
//     upgradeCosts = { { upgrade = 0, text = text } }, upgradeLevels = { ...the same... },
//     achievements = { { name = "ACH_NAME", sprite = sprite } },
//     dialogs = { { pages = { { "TEXT_A", "TEXT_B", composition = 0 } }, font = "",
//                   animation = "", id = 0, z = 0 } },
//     credits = { { lines = { { "TEXT_ID", font = 0 } },   -- font: index into fonts, from 0
//                   fonts = { { "font_name", offset = 0, advance = 0 } }, speed = 1.0 } },
//     timers = { { button = button, frames = 0 } },
//     expansions = { { button = button, selection = 0, unused = 0, offsetX = 0, offsetY = 0 } },
//     keyBinds = { { button = button, key = "player_move_up" } },
//     checkBoxes = { { button = button, setting = "", unusedA = "", unusedB = "" } },
//     profiles = { { button = button, slot = 1 } },
//     splashes = { { button = button, fadeMs = 0, showMs = 0, actions = { action, ... } } },
//     highscores = { { text = text, rowSpacing = 0, columnOffset = 0 } },
//     namedActions = { name = "", actions = { action, ... } },
//   }
//
//   action = { "ActionName", string = "", int = 0, conditional = false }
//   sprite = { id = 0, image = "", animated = false, x = 0, y = 0, z = 0, width = 0,
//              height = 0, visible = true, vertical = "top", horizontal = "left" }
//   text   = { key = "TEXT_ID", font = "font_main_white", x = 0, y = 0, wrap = 0, z = 0,
//              scale = 1.0, align = "left", id = -1, visible = true, vertical = "top",
//              horizontal = "left" }
//   button = { sprite = sprite, caption = text, actions = { action, ... }, state = state,
//              clickSound = "", onPress = false, hoverIn = "", hoverOut = "", idle = "" }
//   state  = { z = 0, id = 0, enabled = true, visible = true }
//
// Anchors are "top", "centre", "bottom" (vertical) and "left", "right", "centre"
// (horizontal), or their numbers; align is "left", "right", "centre" or the font's flags.
// Unknown field names are refused, so a typing error in a menu fails the pack.
#include <string>

#include "engine/render/raster_font.h"
#include "tools/formats/menu_writer.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {
namespace {

s32 i32(const LuaTable& t, const char* key, s32 fallback) {
    return static_cast<s32>(t.integerIn(key, INT32_MIN, INT32_MAX, fallback));
}
u32 u32Field(const LuaTable& t, const char* key, u32 fallback) {
    return static_cast<u32>(t.integerIn(key, 0, UINT32_MAX, fallback));
}
s32 flag(const LuaTable& t, const char* key, bool fallback) { return t.boolean(key, fallback) ? 1 : 0; }

/// A named choice, or its number.
s32 choice(const LuaTable& t, const char* key, std::initializer_list<std::pair<const char*, s32>> names, s32 fallback) {
    if (!t.has(key)) return fallback;
    if (t.typeOf(key) == "number") return i32(t, key, fallback);
    const std::string name = t.string(key);
    for (const auto& [n, v] : names)
        if (name == n) return v;
    t.failField(key, "unknown value '" + name + "'");
}

s32 verticalAnchor(const LuaTable& t) { return choice(t, "vertical", {{"top", 3}, {"centre", 4}, {"bottom", 5}}, 3); }
s32 horizontalAnchor(const LuaTable& t) {
    return choice(t, "horizontal", {{"left", 0}, {"right", 1}, {"centre", 2}}, 0);
}

void action(const LuaTable& t, MenuActionRecord& a) {
    t.onlyFields({"string", "int", "conditional"});
    if (t.length() != 1) t.fail("an action is { \"Name\", string = ..., int = ..., conditional = ... }");
    a.action = t.stringAt(1);
    a.stringArg = t.string("string", "");
    a.intArg = i32(t, "int", 0);
    a.conditional = flag(t, "conditional", false);
}

void actions(const LuaTable& parent, const char* key, MenuActionList& out) { readTableList(parent, key, out, action); }

void sprite(const LuaTable& t, MenuSpriteRecord& s) {
    t.onlyFields({"id", "image", "animated", "x", "y", "z", "width", "height", "visible", "vertical", "horizontal"});
    s.id = u32Field(t, "id", 0);
    s.image = t.string("image", "");
    s32* w = s.layout.words;
    w[kLayoutSpriteAnimated] = flag(t, "animated", false);
    w[kLayoutSpriteX] = i32(t, "x", 0);
    w[kLayoutSpriteY] = i32(t, "y", 0);
    w[kLayoutZ] = i32(t, "z", 0);
    w[kLayoutSpriteWidth] = i32(t, "width", 0);
    w[kLayoutSpriteHeight] = i32(t, "height", 0);
    w[kLayoutVisible] = flag(t, "visible", true);
    w[kLayoutVerticalAnchor] = verticalAnchor(t);
    w[kLayoutHorizontalAnchor] = horizontalAnchor(t);
}

void optionalSprite(const LuaTable& parent, const char* key, MenuSpriteRecord& s) {
    if (parent.has(key)) sprite(parent.table(key), s);
}

void text(const LuaTable& t, MenuTextRecord& r) {
    t.onlyFields({"key", "font", "x", "y", "wrap", "z", "scale", "align", "id", "visible", "vertical", "horizontal"});
    r.textKey = t.string("key", "");
    r.fontName = t.string("font", "");
    s32* w = r.layout.words;
    w[kLayoutTextX] = i32(t, "x", 0);
    w[kLayoutTextY] = i32(t, "y", 0);
    w[kLayoutTextWrapWidth] = i32(t, "wrap", 0);
    w[kLayoutZ] = i32(t, "z", 0);
    r.layout.setScale(static_cast<float>(t.number("scale", 1.0)));
    w[kLayoutTextAlign] =
        choice(t, "align", {{"left", kAlignLeft}, {"right", kAlignRight}, {"centre", kAlignCentre}}, kAlignLeft);
    w[kLayoutTextId] = i32(t, "id", -1);
    w[kLayoutVisible] = flag(t, "visible", true);
    w[kLayoutVerticalAnchor] = verticalAnchor(t);
    w[kLayoutHorizontalAnchor] = horizontalAnchor(t);
}

void optionalText(const LuaTable& parent, const char* key, MenuTextRecord& r) {
    if (parent.has(key)) text(parent.table(key), r);
}

void state(const LuaTable& parent, MenuElementState& s) {
    s.enabled = 1;
    s.visible = 1;
    if (!parent.has("state")) return;
    const LuaTable t = parent.table("state");
    t.onlyFields({"z", "id", "enabled", "visible"});
    s.z = i32(t, "z", 0);
    s.id = i32(t, "id", 0);
    s.enabled = flag(t, "enabled", true);
    s.visible = flag(t, "visible", true);
}

void button(const LuaTable& t, MenuButtonRecord& b) {
    t.onlyFields({"sprite", "caption", "actions", "state", "clickSound", "onPress", "hoverIn", "hoverOut", "idle"});
    optionalSprite(t, "sprite", b.picture);
    optionalText(t, "caption", b.caption);
    actions(t, "actions", b.actions);
    state(t, b.state);
    b.clickSound = t.string("clickSound", "");
    b.activateOnPress = flag(t, "onPress", false);
    b.hoverInEffect = t.string("hoverIn", "");
    b.hoverOutEffect = t.string("hoverOut", "");
    b.idleEffect = t.string("idle", "");
}

/// The button of a record that extends one: its `button` table.
void innerButton(const LuaTable& t, MenuButtonRecord& b) {
    if (t.has("button")) button(t.table("button"), b);
}

void upgrade(const LuaTable& t, MenuUpgradeRecord& r) {
    t.onlyFields({"upgrade", "text"});
    r.upgradeIndex = u32Field(t, "upgrade", 0);
    optionalText(t, "text", r.text);
}

void compileMenu(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& root = lua.root();
    root.onlyFields({"background", "onShow",     "onHide",    "buttons",       "sliders",      "namedActions",
                     "sprites",    "texts",      "goldTexts", "upgradeCosts",  "achievements", "spareSprites",
                     "dialogs",    "credits",    "maps",      "upgradeLevels", "timers",       "expansions",
                     "keyBinds",   "checkBoxes", "profiles",  "splashes",      "highscores"});
    MenuDescription m;
    if (root.has("background")) {
        const LuaTable b = root.table("background");
        b.onlyFields({"image", "z", "fade", "duration"});
        m.backgroundImage = b.string("image");
        m.backgroundZ = i32(b, "z", 0);
        m.backgroundFade = i32(b, "fade", 0);
        m.backgroundDuration = i32(b, "duration", 0);
    }
    actions(root, "onShow", m.onShow);
    actions(root, "onHide", m.onHide);
    readTableList(root, "buttons", m.buttons, button);
    readTableList(root, "sliders", m.sliders, [](const LuaTable& t, MenuSliderRecord& s) {
        t.onlyFields({"bar", "knob", "caption", "actions", "state"});
        optionalSprite(t, "bar", s.bar);
        optionalSprite(t, "knob", s.knob);
        optionalText(t, "caption", s.caption);
        actions(t, "actions", s.actions);
        state(t, s.state);
    });
    if (root.has("namedActions")) {
        const LuaTable n = root.table("namedActions");
        n.onlyFields({"name", "actions"});
        m.namedActions.name = n.string("name", "");
        actions(n, "actions", m.namedActions.actions);
    }
    readTableList(root, "sprites", m.sprites, sprite);
    readTableList(root, "texts", m.texts, text);
    readTableList(root, "goldTexts", m.goldTexts, text);
    readTableList(root, "upgradeCosts", m.upgradeCosts, upgrade);
    readTableList(root, "achievements", m.achievements, [](const LuaTable& t, MenuAchievementRecord& a) {
        t.onlyFields({"name", "sprite"});
        a.achievementName = t.string("name");
        optionalSprite(t, "sprite", a.picture);
    });
    readTableList(root, "spareSprites", m.spareSprites, sprite);
    readTableList(root, "dialogs", m.dialogs, [](const LuaTable& t, MenuDialogRecord& d) {
        t.onlyFields({"pages", "font", "animation", "id", "z"});
        readTableList(t, "pages", d.pages, [](const LuaTable& p, MenuDialogPage& page) {
            p.onlyFields({"composition"});
            if (p.length() != 2) p.fail("a page is { \"TEXT_A\", \"TEXT_B\", composition = ... }");
            page.firstTextKey = p.stringAt(1);
            page.secondTextKey = p.stringAt(2);
            page.composition = i32(p, "composition", 0);
        });
        d.fontName = t.string("font", "");
        d.animation = t.string("animation", "");
        d.id = i32(t, "id", 0);
        d.z = i32(t, "z", 0);
    });
    readTableList(root, "credits", m.credits, [](const LuaTable& t, MenuCreditsRecord& c) {
        t.onlyFields({"lines", "fonts", "speed"});
        readTableList(t, "fonts", c.fonts, [](const LuaTable& f, MenuCreditsFont& font) {
            f.onlyFields({"offset", "advance"});
            if (f.length() != 1) f.fail("a font is { \"font_name\", offset = ..., advance = ... }");
            font.fontName = f.stringAt(1);
            font.lineOffset = i32(f, "offset", 0);
            font.lineAdvance = i32(f, "advance", 0);
        });
        const u32 fontCount = c.fonts.count();
        readTableList(t, "lines", c.lines, [fontCount](const LuaTable& l, MenuCreditsLine& line) {
            l.onlyFields({"font"});
            if (l.length() != 1) l.fail("a line is { \"TEXT_ID\", font = ... }");
            line.textKey = l.stringAt(1);
            line.fontIndex = u32Field(l, "font", 0);
            if (line.fontIndex >= fontCount)
                l.fail("font " + std::to_string(line.fontIndex) + " is not in the font list");
        });
        c.scrollSpeed = static_cast<float>(t.number("speed", 1.0));
    });
    readTableList(root, "maps", m.maps, sprite);
    readTableList(root, "upgradeLevels", m.upgradeLevels, upgrade);
    readTableList(root, "timers", m.timers, [](const LuaTable& t, MenuTimerRecord& r) {
        t.onlyFields({"button", "frames"});
        innerButton(t, r.button);
        r.frameLimit = u32Field(t, "frames", 0);
    });
    readTableList(root, "expansions", m.expansions, [](const LuaTable& t, MenuExpansionRecord& r) {
        t.onlyFields({"button", "selection", "unused", "offsetX", "offsetY"});
        innerButton(t, r.button);
        r.selectionId = i32(t, "selection", 0);
        r.unusedValue = i32(t, "unused", 0);
        r.offsetX = i32(t, "offsetX", 0);
        r.offsetY = i32(t, "offsetY", 0);
    });
    readTableList(root, "keyBinds", m.keyBinds, [](const LuaTable& t, MenuKeyBindRecord& r) {
        t.onlyFields({"button", "key"});
        innerButton(t, r.button);
        r.actionKey = t.string("key");
    });
    readTableList(root, "checkBoxes", m.checkBoxes, [](const LuaTable& t, MenuCheckBoxRecord& r) {
        t.onlyFields({"button", "setting", "unusedA", "unusedB"});
        innerButton(t, r.button);
        r.settingKey = t.string("setting");
        r.unusedA = t.string("unusedA", "");
        r.unusedB = t.string("unusedB", "");
    });
    readTableList(root, "profiles", m.profiles, [](const LuaTable& t, MenuProfileRecord& r) {
        t.onlyFields({"button", "slot"});
        innerButton(t, r.button);
        r.profileSlot = static_cast<u32>(t.integerIn("slot", 1, 3));
    });
    readTableList(root, "splashes", m.splashes, [](const LuaTable& t, MenuSplashRecord& r) {
        t.onlyFields({"button", "fadeMs", "showMs", "actions"});
        actions(t, "actions", r.actions);
        innerButton(t, r.button);
        r.fadeMs = i32(t, "fadeMs", 0);
        r.showMs = i32(t, "showMs", 0);
    });
    readTableList(root, "highscores", m.highscores, [](const LuaTable& t, MenuHighscoreRecord& r) {
        t.onlyFields({"text", "rowSpacing", "columnOffset"});
        optionalText(t, "text", r.text);
        r.rowSpacing = i32(t, "rowSpacing", 0);
        r.columnOffset = i32(t, "columnOffset", 0);
    });
    out.push_back(Member{source.member, writeMenu(m), true});
}

} // namespace
} // namespace dvpack

DVPACK_SOURCE_KIND(menu, ".menu.lua", ".bin", dvpack::compileMenu);
