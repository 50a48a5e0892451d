// Lua sources of the packer: a content file written in Lua that returns a table describing
// what to build (an image, an animation, a menu...). The file runs in a state with only the
// base, table, string and math libraries (no io, os, package, dofile or loadfile), so a
// source can compute its data but reach nothing outside itself, except the content's kits:
// `kit("name")` runs "kits/name.kit.lua" of the nearest folder above the source that has a
// "kits" folder (content/kits/) once per source and returns what it returned, so sources
// share their drawing and layout code instead of copying it. Typed accessors read the
// returned table and name the file and the field in every error.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

struct lua_State;

namespace dvpack {

/// A table of a LuaSource (the returned one or one nested in it). Valid while its source lives.
/// Field names are read with rawget, so a metatable cannot run code behind a field access.
class LuaTable {
public:
    /// True when the field exists (is not nil).
    bool has(const char* key) const;
    /// The Lua type name of the field ("nil", "number", "table"...).
    std::string typeOf(const char* key) const;

    /// A number field; throws when it is missing or not a number.
    double number(const char* key) const;
    /// A number field, or `fallback` when it is missing; throws when it is not a number.
    double number(const char* key, double fallback) const;
    /// An integer field (a number with no fraction); throws when missing, fractional or out of range.
    s64 integer(const char* key) const;
    /// An integer field or `fallback` when it is missing.
    s64 integer(const char* key, s64 fallback) const;
    /// An integer field that must lie in [low, high] (or be missing, giving `fallback`).
    s64 integerIn(const char* key, s64 low, s64 high, s64 fallback) const;
    /// An integer field that must lie in [low, high]; throws when missing.
    s64 integerIn(const char* key, s64 low, s64 high) const;
    /// A string field (numbers are not converted); throws when missing or not a string.
    std::string string(const char* key) const;
    /// A string field or `fallback` when it is missing.
    std::string string(const char* key, const std::string& fallback) const;
    /// A boolean field; throws when missing or not a boolean.
    bool boolean(const char* key) const;
    /// A boolean field or `fallback` when it is missing.
    bool boolean(const char* key, bool fallback) const;
    /// A nested table; throws when missing or not a table.
    LuaTable table(const char* key) const;

    /// The length of the array part (the # operator without metamethods).
    size_t length() const;
    /// Element i (1-based) of the array part as a number, an integer, a string, a boolean or a table.
    double numberAt(size_t i) const;
    s64 integerAt(size_t i) const;
    std::string stringAt(size_t i) const;
    bool booleanAt(size_t i) const;
    LuaTable tableAt(size_t i) const;
    /// The Lua type name of element i.
    std::string typeAt(size_t i) const;

    /// The string keys of the table, sorted (byte order), for sources that map names to records.
    std::vector<std::string> keys() const;

    /// Where this table is, for messages: "field 'frames[2]'" or "the returned table".
    const std::string& where() const { return path; }
    /// Throws std::runtime_error "<file>: <where>: <message>".
    [[noreturn]] void fail(const std::string& message) const;
    /// Throws for field `key` of this table: "<file>: field '<path>.<key>': <message>".
    [[noreturn]] void failField(const char* key, const std::string& message) const;

    /// Pushes the table onto the state's stack (for compilers that call into the source).
    void push() const;
    /// The state the table lives in.
    lua_State* state() const { return L; }

private:
    friend class LuaSource;
    struct Ref;
    LuaTable(lua_State* L, std::shared_ptr<Ref> ref, std::string file, std::string path);
    /// Pushes field `key` (or element i) and returns its Lua type.
    int pushField(const char* key) const;
    int pushElement(size_t i) const;
    std::string fieldPath(const char* key) const;
    std::string elementPath(size_t i) const;
    LuaTable tableFromTop(std::string path) const;

    lua_State* L = nullptr;
    std::shared_ptr<Ref> ref;
    std::string file;
    std::string path;
};

/// One Lua source file, run once at construction.
class LuaSource {
public:
    /// Runs `file`, which must return a table. `prepare` may add globals (a drawing API, for
    /// instance) before the file runs; `kit` is there too when a kits folder lies above it. Throws std::runtime_error naming the file on a syntax
    /// error, a run-time error, or a result that is not a table.
    explicit LuaSource(const std::filesystem::path& file, const std::function<void(lua_State*)>& prepare = {});
    /// Runs `code` as if it were the file `name` (tests and generated sources).
    LuaSource(const std::string& name, const std::string& code, const std::function<void(lua_State*)>& prepare = {});
    ~LuaSource();
    LuaSource(const LuaSource&) = delete;
    LuaSource& operator=(const LuaSource&) = delete;

    /// The table the file returned.
    const LuaTable& root() const { return *result; }
    /// The state, for compilers that bind functions of their own.
    lua_State* state() const { return L; }
    /// The file name used in messages.
    const std::string& fileName() const { return name; }

    /// Calls the function in field `key` of `table` with the arguments `pushArgs` pushes (it
    /// returns how many), in protected mode, discarding results. Throws naming the file when
    /// the field is not a function or the call fails.
    void callField(const LuaTable& table, const char* key, const std::function<int(lua_State*)>& pushArgs);

private:
    void run(const std::string& code, const std::function<void(lua_State*)>& prepare);

    /// The kits folder of the content the source lies in, or empty.
    std::filesystem::path kits;

    lua_State* L = nullptr;
    std::string name;
    std::unique_ptr<LuaTable> result;
};

/// The "kits" folder of the nearest folder above `file` that has one, or an empty path.
std::filesystem::path findKitsFolder(const std::filesystem::path& file);

/// True for a kit name the loader accepts: lower-case letters, digits and '_', 1 to 64 of them.
bool validKitName(const std::string& name);

} // namespace dvpack
