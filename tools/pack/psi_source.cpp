/*
 * Turns a Lua table describing a particle system into the bytes of one archive member. The
 * registration at the bottom hands compileParticles to the packer, which loads the source, passes
 * its root table to particleFileFromLua and gives the filled structure to writeParticleFile.
 * Unknown keys are refused before anything is read, and numbers pass through finite on their way
 * to 32-bit floats. Errors leave through the fail calls of the table being read, so no member is
 * appended for a bad source.
 */
#include "tools/pack/psi_source.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/formats/psi_writer.h"
#include "tools/pack/source_kind.h"

namespace dvpack {

namespace {

// Every key read by particleFileFromLua must also be listed here, or a source that uses it is
// refused as unknown.
const std::set<std::string> kFields = {
    "emission", "lifetime",   "life", "direction", "spread",       "relative", "speed",          "gravity",
    "radial",   "tangential", "size", "spin",      "colorStart",   "colorEnd", "colorVariation", "alphaVariation",
    "additive", "location",   "clip", "path",      "pathStepTime", "pathMode"};

float finite(const LuaTable& t, double v, const std::string& what) {
    // The limit sits just under the largest float, about 3.4e38, so the narrowing cast cannot
    // overflow: 1e39 is a finite double but is refused here. NaN fails the first test.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) t.fail(what + " is not a finite number");
    return static_cast<float>(v);
}

float number(const LuaTable& t, const char* key) {
    return finite(t, t.number(key, 0), std::string("field '") + key + "'");
}

// A list field of exactly `n` numbers into out[0..n-1]; left as it is when missing.
void numbers(const LuaTable& t, const char* key, size_t n, float* out) {
    if (!t.has(key)) return;
    const LuaTable list = t.table(key);
    if (list.length() != n) t.failField(key, "needs " + std::to_string(n) + " numbers");
    // Lua lists count from 1, so out[0] takes element 1.
    for (size_t i = 0; i < n; ++i) out[i] = finite(list, list.numberAt(i + 1), "element " + std::to_string(i + 1));
}

std::vector<vec3> points(const LuaTable& t, const char* key) {
    std::vector<vec3> out;
    if (!t.has(key)) return out;
    const LuaTable list = t.table(key);
    for (size_t i = 1; i <= list.length(); ++i) {
        const LuaTable p = list.tableAt(i);
        if (p.length() != 3) p.fail("a point is { x, y, z }");
        out.push_back({finite(p, p.numberAt(1), "x"), finite(p, p.numberAt(2), "y"), finite(p, p.numberAt(3), "z")});
    }
    return out;
}

void compileParticles(const Source& source, std::vector<Member>& out) {
    LuaSource lua(source.file);
    out.push_back({source.member, writeParticleFile(particleFileFromLua(lua.root())), true});
}

} // namespace

HGE::ParticleFile particleFileFromLua(const LuaTable& t) {
    for (const std::string& key : t.keys())
        if (!kFields.count(key)) t.fail("unknown field '" + key + "'");
    HGE::ParticleFile f;
    HGE::ParticleSystemInfo& d = f.info;
    d.emission = static_cast<s32>(t.integerIn("emission", 0, INT32_MAX, 0));
    d.lifetime = number(t, "lifetime");
    float life[2] = {0, 0};
    numbers(t, "life", 2, life);
    d.particleLifeMin = life[0];
    d.particleLifeMax = life[1];
    d.direction = number(t, "direction");
    d.spread = number(t, "spread");
    d.relative = t.boolean("relative", false) ? 1 : 0;
    // A missing list stores zeros in both targets, whatever they held before.
    auto range = [&](const char* key, float& min, float& max) {
        float v[2] = {0, 0};
        numbers(t, key, 2, v);
        min = v[0];
        max = v[1];
    };
    auto triple = [&](const char* key, float& start, float& finish, float& variation) {
        float v[3] = {0, 0, 0};
        numbers(t, key, 3, v);
        start = v[0];
        finish = v[1];
        variation = v[2];
    };
    range("speed", d.speedMin, d.speedMax);
    range("gravity", d.gravityMin, d.gravityMax);
    range("radial", d.radialAccelMin, d.radialAccelMax);
    range("tangential", d.tangentialAccelMin, d.tangentialAccelMax);
    triple("size", d.sizeStart, d.sizeEnd, d.sizeVariation);
    triple("spin", d.spinStart, d.spinEnd, d.spinVariation);
    // Colours are written straight into the structure, so a missing one keeps its initial values
    // instead of being zeroed as range and triple do.
    numbers(t, "colorStart", 4, d.colorStart);
    numbers(t, "colorEnd", 4, d.colorEnd);
    d.colorVariation = number(t, "colorVariation");
    d.alphaVariation = number(t, "alphaVariation");

    f.additive = t.boolean("additive", false);
    if (t.has("location")) {
        float xy[2] = {0, 0};
        numbers(t, "location", 2, xy);
        f.hasLocation = true;
        f.locationX = xy[0];
        f.locationY = xy[1];
    }
    f.clipPoints = points(t, "clip");
    f.pathPoints = points(t, "path");
    // Either key alone turns on the pair, and the other becomes 0: pathMode = 2 by itself gives a
    // step time of 0.
    if (t.has("pathStepTime") || t.has("pathMode")) {
        f.hasPathValues = true;
        f.pathStepTime = number(t, "pathStepTime");
        f.pathMode = static_cast<s32>(t.integerIn("pathMode", INT32_MIN, INT32_MAX, 0));
    }
    return f;
}

} // namespace dvpack

DVPACK_SOURCE_KIND(particles, ".psi.lua", ".psi", dvpack::compileParticles);
