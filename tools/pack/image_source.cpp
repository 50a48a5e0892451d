// The source kind of procedurally drawn images: "<name>.png.lua" becomes the PNG member
// "<name>.png". The source returns
//   { width = W, height = H, draw = function(canvas) ... end }
// and draws on a transparent W × H canvas with these methods (colours are {r, g, b[, a]}
// with 0-255 components or "#rrggbb[aa]"; a paint is a colour or a gradient from
// canvas:linear / canvas:radial):
//   canvas:clear(colour)                        canvas:fill(paint)
//   canvas:rect(x, y, w, h, paint)              canvas:circle(cx, cy, r, paint)
//   canvas:ring(cx, cy, r, width, paint)        canvas:line(x0, y0, x1, y1, width, paint)
//   canvas:polygon({x1, y1, x2, y2, ...}, paint)
//   canvas:noise(x, y, w, h, cellSize, seed, octaves, from, to[, atop])
//     (atop: keep each pixel's alpha, so the noise tints only what is drawn)
//   canvas:linear(x0, y0, x1, y1, from, to)     canvas:radial(cx, cy, r, from, to)
//   canvas:noiseAt(x, y, seed[, octaves])       -> value in [0, 1)
//   canvas:multiplyAlpha(factor)                canvas:eraseCircle(cx, cy, r, factor)
//   canvas:set(x, y, colour)                    canvas:get(x, y) -> r, g, b, a
//   canvas.width, canvas.height
// Pixel (x, y) covers [x, x + 1) × [y, y + 1); y grows downward.
// A source that draws in terms of canvas.width and canvas.height can also be drawn at other
// sizes (drawImageSourceAt, `dvpack image`): the window icon becomes the desktop's icons so.
#include "tools/pack/image_source.h"

#include <lua.hpp>

#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/formats/png_writer.h"
#include "tools/pack/canvas.h"
#include "tools/pack/lua_source.h"
#include "tools/pack/source_kind.h"

namespace dvpack {

namespace {

// At four bytes per pixel this bounds an image to 4096 × 4096 × 4 bytes, or 64 MiB.
constexpr s64 kMaxImageSide = 4096;

// Works only inside closures made by pushCanvas, which stores the pointer as their first upvalue.
// The canvas table that a colon call passes sits at stack index 1 and is not read, so the script's
// own arguments start at index 2.
Canvas& canvasOf(lua_State* L) { return *static_cast<Canvas*>(lua_touserdata(L, lua_upvalueindex(1))); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one entry of a colour table and leaves the stack as it was. Only the fourth may be
// missing, which means opaque. Numeric strings are refused, as the type is tested before the
// conversion.
u8 component(lua_State* L, int index, int slot, const char* what) {
    lua_rawgeti(L, index, slot);
    double v = 255;
    if (!lua_isnil(L, -1)) {
        if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "%s: colour component %d is not a number", what, slot);
        v = lua_tonumber(L, -1);
    } else if (slot < 4) {
        luaL_error(L, "%s: colour needs {r, g, b[, a]}", what);
    }
    lua_pop(L, 1);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(v >= 0 && v <= 255)) luaL_error(L, "%s: colour component %d is outside 0 to 255", what, slot);
    // Rounds to the nearest integer: 127.5 becomes 128, and 255.5 is cut back to 255.
    return static_cast<u8>(v + 0.5);
}

// Accepts a string or a table and raises a Lua error for anything else. luaL_error does not
// return, so no path continues with a half-read colour.
Color colorArg(lua_State* L, int index, const char* what) {
    if (lua_type(L, index) == LUA_TSTRING) {
        size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        // Seven characters give red, green and blue, with alpha staying at its preset 255; nine
        // also give alpha.
        if ((n == 7 || n == 9) && s[0] == '#') {
            u8 c[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each step reads one pair of digits after the '#'. "#ff8000" takes i = 0, 2 and 4 and
            // gives 255, 128, 0.
            for (size_t i = 0; i + 1 < n; i += 2) {
                const int hi = hexDigit(s[1 + i]), lo = hexDigit(s[2 + i]);
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<u8>(hi * 16 + lo);
            }
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        luaL_error(L, "%s: colour string must be #rrggbb or #rrggbbaa", what);
    }
    if (lua_type(L, index) != LUA_TTABLE) luaL_error(L, "%s: expected a colour, got %s", what, luaL_typename(L, index));
    return {component(L, index, 1, what), component(L, index, 2, what), component(L, index, 3, what),
            component(L, index, 4, what)};
}

// The index must be absolute, because the key is pushed before the table is read and a negative
// index would then point at another slot. The raw read bypasses metamethods.
float numberField(lua_State* L, int index, const char* key, const char* what) {
    lua_pushstring(L, key);
    lua_rawget(L, index);
    if (lua_type(L, -1) != LUA_TNUMBER) luaL_error(L, "%s: gradient field '%s' is not a number", what, key);
    const float v = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return v;
}

Color colorField(lua_State* L, int index, const char* key, const char* what) {
    lua_pushstring(L, key);
    lua_rawget(L, index);
    // The value just fetched is on top of the stack; its absolute index is passed so that later
    // pushes do not shift it.
    const Color c = colorArg(L, lua_gettop(L), what);
    lua_pop(L, 1);
    return c;
}

Paint paintArg(lua_State* L, int index, const char* what) {
    // Turns a negative index into an absolute one before anything is pushed: with five values on
    // the stack, -1 becomes 5.
    if (index < 0) index = lua_gettop(L) + index + 1;
    if (lua_type(L, index) == LUA_TTABLE) {
        lua_pushstring(L, "kind");
        lua_rawget(L, index);
        const char* kind = lua_tostring(L, -1);
        // Copied before the pop, since the pointer belongs to a Lua string that may be collected
        // once it leaves the stack.
        const std::string k = kind ? kind : "";
        lua_pop(L, 1);
        if (k == "linear")
            return Paint::linear(numberField(L, index, "x0", what), numberField(L, index, "y0", what),
                                 numberField(L, index, "x1", what), numberField(L, index, "y1", what),
                                 colorField(L, index, "from", what), colorField(L, index, "to", what));
        if (k == "radial")
            return Paint::radial(numberField(L, index, "cx", what), numberField(L, index, "cy", what),
                                 numberField(L, index, "radius", what), colorField(L, index, "from", what),
                                 colorField(L, index, "to", what));
        // A table without a kind is not an error; it falls through and is read as a plain colour.
        if (!k.empty()) luaL_error(L, "%s: unknown paint kind '%s'", what, k.c_str());
    }
    return Paint::solid(colorArg(L, index, what));
}

// Raises a Lua error when the argument is missing or is neither a number nor a string that
// converts to one.
float num(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }

int drawClear(lua_State* L) {
    canvasOf(L).clear(colorArg(L, 2, "clear"));
    return 0;
}

int drawFill(lua_State* L) {
    canvasOf(L).fill(paintArg(L, 2, "fill"));
    return 0;
}

int drawRect(lua_State* L) {
    canvasOf(L).rect(num(L, 2), num(L, 3), num(L, 4), num(L, 5), paintArg(L, 6, "rect"));
    return 0;
}

int drawCircle(lua_State* L) {
    canvasOf(L).circle(num(L, 2), num(L, 3), num(L, 4), paintArg(L, 5, "circle"));
    return 0;
}

int drawRing(lua_State* L) {
    canvasOf(L).ring(num(L, 2), num(L, 3), num(L, 4), num(L, 5), paintArg(L, 6, "ring"));
    return 0;
}

int drawLine(lua_State* L) {
    canvasOf(L).line(num(L, 2), num(L, 3), num(L, 4), num(L, 5), num(L, 6), paintArg(L, 7, "line"));
    return 0;
}

int drawPolygon(lua_State* L) {
    luaL_checktype(L, 2, LUA_TTABLE);
    const size_t n = lua_objlen(L, 2);
    if (n < 6 || n % 2 != 0) luaL_error(L, "polygon: needs at least 3 points as x, y pairs");
    std::vector<float> points;
    points.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i));
        if (lua_type(L, -1) != LUA_TNUMBER)
            luaL_error(L, "polygon: coordinate %d is not a number", static_cast<int>(i));
        points.push_back(static_cast<float>(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
    const Paint paint = paintArg(L, 3, "polygon");
    canvasOf(L).polygon(points, paint);
    return 0;
}

// Read as a floating-point number because the upper half of the range does not fit a signed 32-bit
// integer. A fraction is dropped, so 7.9 gives 7.
u32 seedArg(lua_State* L, int index) {
    const double v = luaL_checknumber(L, index);
    if (!(v >= 0 && v <= 4294967295.0)) luaL_error(L, "noise: seed must lie in 0 to 4294967295");
    return static_cast<u32>(v);
}

int drawNoise(lua_State* L) {
    const int octaves = static_cast<int>(luaL_checkinteger(L, 8));
    if (octaves < 1 || octaves > 12) luaL_error(L, "noise: octaves must lie in 1 to 12");
    canvasOf(L).noise(num(L, 2), num(L, 3), num(L, 4), num(L, 5), num(L, 6), seedArg(L, 7), octaves,
                      colorArg(L, 9, "noise"), colorArg(L, 10, "noise"), lua_toboolean(L, 11) != 0);
    return 0;
}

// Uses no canvas pixels, so unlike the drawing methods it never fetches the upvalue. Octaves
// default to 1 when left out.
int noiseAt(lua_State* L) {
    const int octaves = static_cast<int>(luaL_optinteger(L, 5, 1));
    if (octaves < 1 || octaves > 12) luaL_error(L, "noiseAt: octaves must lie in 1 to 12");
    lua_pushnumber(L, fractalNoise(num(L, 2), num(L, 3), seedArg(L, 4), octaves));
    return 1;
}

// Gradient constructors return plain tables, so a source can also write them by hand.
int makeLinear(lua_State* L) {
    // All arguments are checked before the table is built, so a bad one is reported at the
    // constructor call and not later, when the gradient is used to paint. The colours read here
    // are thrown away.
    for (int i = 2; i <= 5; ++i) luaL_checknumber(L, i);
    colorArg(L, 6, "linear");
    colorArg(L, 7, "linear");
    lua_createtable(L, 0, 7);
    // paintArg looks the fields up by these names, so the two must change together. Entry i takes
    // argument i + 2, because argument 1 is the canvas: "from" is entry 4 and takes argument 6.
    const char* keys[] = {"x0", "y0", "x1", "y1", "from", "to"};
    for (int i = 0; i < 6; ++i) {
        lua_pushvalue(L, i + 2);
        lua_setfield(L, -2, keys[i]);
    }
    lua_pushstring(L, "linear");
    lua_setfield(L, -2, "kind");
    return 1;
}

// Works like makeLinear, with a centre and a radius in place of two end points. The table gets
// five copied arguments plus the kind that paintArg tests.
int makeRadial(lua_State* L) {
    for (int i = 2; i <= 4; ++i) luaL_checknumber(L, i);
    colorArg(L, 5, "radial");
    colorArg(L, 6, "radial");
    lua_createtable(L, 0, 6);
    const char* keys[] = {"cx", "cy", "radius", "from", "to"};
    for (int i = 0; i < 5; ++i) {
        lua_pushvalue(L, i + 2);
        lua_setfield(L, -2, keys[i]);
    }
    lua_pushstring(L, "radial");
    lua_setfield(L, -2, "kind");
    return 1;
}

int alphaMultiply(lua_State* L) {
    canvasOf(L).multiplyAlpha(num(L, 2));
    return 0;
}

int alphaErase(lua_State* L) {
    canvasOf(L).eraseCircle(num(L, 2), num(L, 3), num(L, 4), num(L, 5));
    return 0;
}

int pixelSet(lua_State* L) {
    canvasOf(L).set(static_cast<int>(luaL_checkinteger(L, 2)), static_cast<int>(luaL_checkinteger(L, 3)),
                    colorArg(L, 4, "set"));
    return 0;
}

int pixelGet(lua_State* L) {
    const Color c =
        canvasOf(L).get(static_cast<int>(luaL_checkinteger(L, 2)), static_cast<int>(luaL_checkinteger(L, 3)));
    lua_pushinteger(L, c.r);
    lua_pushinteger(L, c.g);
    lua_pushinteger(L, c.b);
    lua_pushinteger(L, c.a);
    return 4;
}

void pushCanvas(lua_State* L, Canvas* canvas) {
    static const luaL_Reg methods[] = {
        {"clear", drawClear},        {"fill", drawFill},     {"rect", drawRect},       {"circle", drawCircle},
        {"ring", drawRing},          {"line", drawLine},     {"polygon", drawPolygon}, {"noise", drawNoise},
        {"noiseAt", noiseAt},        {"linear", makeLinear}, {"radial", makeRadial},   {"multiplyAlpha", alphaMultiply},
        {"eraseCircle", alphaErase}, {"set", pixelSet},      {"get", pixelGet},
    };
    lua_createtable(L, 0, 18);
    for (const luaL_Reg& m : methods) {
        lua_pushlightuserdata(L, canvas);
        lua_pushcclosure(L, m.func, 1);
        lua_setfield(L, -2, m.name);
    }
    lua_pushinteger(L, canvas->width());
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, canvas->height());
    lua_setfield(L, -2, "height");
}

// The PNG of the source's drawing on a width × height canvas.
std::vector<u8> drawPng(LuaSource& lua, u32 width, u32 height) {
    Canvas canvas(width, height);
    lua.callField(lua.root(), "draw", [&](lua_State* L) {
        pushCanvas(L, &canvas);
        return 1;
    });
    return encodeRgbaPng(canvas.width(), canvas.height(), canvas.rgba());
}

void compileImage(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    const LuaTable& image = lua.root();
    const s64 width = image.integerIn("width", 1, kMaxImageSide);
    const s64 height = image.integerIn("height", 1, kMaxImageSide);
    // PNG data is deflated already; storing it saves the archive a second pass.
    out.push_back({source.member, drawPng(lua, static_cast<u32>(width), static_cast<u32>(height)), false});
}

} // namespace

std::vector<u8> drawImageSourceAt(const std::filesystem::path& file, u32 width, u32 height) {
    if (width < 1 || width > kMaxImageSide || height < 1 || height > kMaxImageSide) {
        throw std::runtime_error(file.string() + ": a size of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " is outside 1 to " + std::to_string(kMaxImageSide));
    }
    LuaSource lua(file);
    return drawPng(lua, width, height);
}

DVPACK_SOURCE_KIND(image, ".png.lua", ".png", compileImage);

} // namespace dvpack
