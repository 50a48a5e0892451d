/*
 * Registers C++ classes as the Lua module "myclass", so that scripts can make objects, call them
 * and read or change their fields. An object is a userdata block with a pointer and a type record;
 * pushNew fills it, destroyBound empties it, on an explicit delete or at collection. Access
 * through an object goes to instanceIndex or instanceNewIndex, which search the type's tables and
 * then its bases'. The functions found there check their own arguments, because scripts can also
 * call them straight from the module table. Myclass_Init must have run in a state before objects
 * are made there.
 */
#include "script/myclass_binding.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <lauxlib.h>

#include "script/icontext_container.h"
#include "script/myclass.h"
#include "script/script_game_link.h"

namespace {

// One name and the C function behind it. Arrays of these carry no length: the loops over them stop
// at the entry whose name is null, so each array must end with one.
struct Member {
    const char* name;
    lua_CFunction function;
};

/// One bound class. The records are shared by every state of the process.
struct BindingType {
    const char* name;      // as in error messages and swig_type: "MYCLASS *"
    const char* className; // the class table's name in the module
    // Null for a root class. isA and the member lookups follow this chain, so it must not form a
    // loop.
    const BindingType* base;
    // Receives the pointer as stored in the block, so it must delete through the family's root
    // class.
    void (*destroy)(void* object);
    // Becomes __call of the class table, so Lua passes that table as argument 1; the constructors
    // ignore their arguments.
    lua_CFunction construct;
    const Member* methods; // ends with a null name
    // Called with the object alone; the one result is the value of the field.
    const Member* getters;
    // Called with the object and the new value; results are dropped.
    const Member* setters;
};

/// The block of every bound userdata. `object` is stored as a pointer to the root class of
/// its family (LuaMessage for the messages), so it can be cast back without knowing the
/// most-derived class; it is null once the object was deleted.
struct BoundObject {
    void* object;
    // Stays set after the object is deleted, so the type name and the member lookup still work on
    // an empty block.
    const BindingType* type;
    // Set only once the object exists; without it destroyBound empties the block but runs no
    // destructor.
    bool owned;
};

// Registry keys: the address of each is unique to this module.
char metatablesKey; // registry[&metatablesKey] = { [instance metatable] = type }

// ---- argument checks

[[noreturn]] void wrongArgument(lua_State* L, int position) {
    lua_pushfstring(L, "argument %d incorrect/missing", position);
    lua_error(L);
    std::abort(); // lua_error does not return
}

/// The bound block at `index`, or null when the value is not a userdata made here. A
/// userdata counts only when its metatable is one of the binding's and its size is a block's.
BoundObject* toBound(lua_State* L, int index) {
    // Light userdata has another type tag and is refused here, before its pointer could be read as
    // a block.
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    if (lua_objlen(L, index) != sizeof(BoundObject)) return nullptr;
    // From here the stack holds the metatable and then the map from the registry; both are popped
    // before `index` is used again, so a negative index works too.
    if (!lua_getmetatable(L, index)) return nullptr;
    lua_pushlightuserdata(L, &metatablesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool known = false;
    if (lua_istable(L, -1)) {
        lua_pushvalue(L, -2);
        lua_rawget(L, -2);
        // Registered metatables map to a light userdata, the type's address; for another metatable
        // the raw lookup gives nil.
        known = lua_islightuserdata(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);
    return known ? static_cast<BoundObject*>(lua_touserdata(L, index)) : nullptr;
}

// Compares addresses, not names, since there is one record per class. A TestMessage passes for
// LuaMessage after one step along `base`, but a LuaMessage does not pass for TestMessage.
bool isA(const BindingType* type, const BindingType& expected) {
    for (; type; type = type->base)
        if (type == &expected) return true;
    return false;
}

/// Check 1: a live object made by the binding.
BoundObject* argObject(lua_State* L, int position) {
    BoundObject* bound = toBound(L, position);
    // A deleted object is still a known block, but its null pointer makes it fail here with the
    // same message as a wrong value.
    if (!bound || !bound->object) wrongArgument(L, position);
    return bound;
}

/// Check 2 for int parameters: truncated toward zero; NaN and values outside int are refused.
int argInt(lua_State* L, int position) {
    // Lua counts a string that reads as a number as one, so "12" is accepted as 12.
    if (!lua_isnumber(L, position)) wrongArgument(L, position);
    // 2.9 becomes 2 and -2.9 becomes -2. Truncating before the range test lets INT_MAX + 0.5
    // through as INT_MAX.
    const double value = std::trunc(lua_tonumber(L, position));
    // The test is written as "not inside" because every comparison with NaN is false: NaN then
    // counts as outside. The cast below is undefined for values out of range, so it has to come
    // after this.
    if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX))) wrongArgument(L, position);
    return static_cast<int>(value);
}

/// Check 2 for text parameters.
std::string argText(lua_State* L, int position) {
    // Numbers pass as well; lua_tolstring then turns the stack slot itself into a string.
    if (!lua_isstring(L, position)) wrongArgument(L, position);
    size_t length = 0;
    const char* text = lua_tolstring(L, position, &length);
    // Built with the length, so text with zero bytes inside is kept whole.
    return std::string(text, length);
}

/// Check 3: the object is of `expected` or a class derived from it.
template <class T>
T* argClass(lua_State* L, BoundObject* bound, int position, const BindingType& expected, const char* function) {
    // T is the C++ class to cast to and `expected` the record to check against. They differ for
    // messages: T is LuaMessage even when a TestMessage is demanded, because the block stores the
    // root pointer.
    if (!isA(bound->type, expected)) {
        lua_pushfstring(L, "Error in %s, expected a %s at argument number %d\n", function, expected.name, position);
        lua_error(L);
    }
    return static_cast<T*>(bound->object);
}

/// A new userdata of `type` holding `object`, owned by the state. Made before the object, so
/// that running out of Lua memory cannot leak it.
void pushNew(lua_State* L, const BindingType& type, void* (*make)()) {
    // The block starts out empty and unowned. If a later step raises an error, the collector finds
    // a null object and has nothing to destroy.
    BoundObject* bound = static_cast<BoundObject*>(lua_newuserdata(L, sizeof(BoundObject)));
    bound->object = nullptr;
    bound->type = &type;
    bound->owned = false;
    // Myclass_Init stores each instance metatable in the registry under the address of its type
    // record.
    lua_pushlightuserdata(L, const_cast<BindingType*>(&type));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) luaL_error(L, "%s is not registered", type.className);
    // Attached before the object exists, so there is no moment in which a live object sits in a
    // block without __gc.
    lua_setmetatable(L, -2);
    void* object = nullptr;
    // The exception is turned into a null pointer here, so that it does not travel through Lua's C
    // frames; the Lua error is raised after the handler has ended.
    try {
        object = make();
    } catch (const std::bad_alloc&) {
        object = nullptr;
    }
    // Reached both when memory ran out and when `make` itself returned null.
    if (!object) luaL_error(L, "cannot make a %s", type.className);
    bound->object = object;
    bound->owned = true;
}

/// Runs the destructor of an owned object once and leaves the block empty.
void destroyBound(BoundObject* bound) {
    // The fields are copied and cleared before the destructor runs, so a second call, such as __gc
    // after an explicit delete, finds null and does nothing.
    void* object = bound->object;
    const bool owned = bound->owned;
    bound->object = nullptr;
    bound->owned = false;
    if (object && owned) bound->type->destroy(object);
}

// T must be the class whose pointer was stored. Messages use LuaMessage, whose virtual destructor
// reaches the derived class.
template <class T>
void destroyAs(void* object) {
    delete static_cast<T*>(object);
}

// ---- the types

extern const BindingType myclassType, myclass2Type, luaMessageType, testMessageType, test2MessageType, test3MessageType,
    contextContainerType;

// ---- MYCLASS and MYCLASS2: the same members under two prefixes

template <class T>
struct CountedNames;

// Lets one set of function templates serve both classes: it supplies the counter, the type record
// and the names that argClass puts into its messages, as in "Error in MYCLASS_hello, expected a
// MYCLASS * at argument number 1".
template <>
struct CountedNames<MYCLASS> {
    static constexpr const char* hello = "MYCLASS_hello";
    static constexpr const char* getCount = "MYCLASS_getCount";
    static constexpr const char* setCount = "MYCLASS_setCount";
    static constexpr const char* countSet = "MYCLASS_count_set";
    static constexpr const char* countGet = "MYCLASS_count_get";
    static constexpr const char* remove = "delete_MYCLASS";
    static int& numobjs() { return MYCLASS_numobjs; }
    static const BindingType& type() { return myclassType; }
};

template <>
struct CountedNames<MYCLASS2> {
    static constexpr const char* hello = "MYCLASS2_hello";
    static constexpr const char* getCount = "MYCLASS2_getCount";
    static constexpr const char* setCount = "MYCLASS2_setCount";
    static constexpr const char* countSet = "MYCLASS2_count_set";
    static constexpr const char* countGet = "MYCLASS2_count_get";
    static constexpr const char* remove = "delete_MYCLASS2";
    static int& numobjs() { return MYCLASS2_numobjs; }
    static const BindingType& type() { return myclass2Type; }
};

// The argument is checked before the store, so a refused value leaves the counter as it was. Later
// objects count on from the new value: set to 10, the next constructor makes it 11. The change is
// seen by every state of the process.
template <class T>
int counted_numobjs_set(lua_State* L) {
    CountedNames<T>::numobjs() = argInt(L, 1);
    return 0;
}

template <class T>
int counted_numobjs_get(lua_State* L) {
    lua_pushnumber(L, CountedNames<T>::numobjs());
    return 1;
}

template <class T>
int counted_new(lua_State* L) {
    // The lambda captures nothing, which is what allows it to convert to the plain function
    // pointer pushNew takes.
    pushNew(L, CountedNames<T>::type(), []() -> void* { return new T; });
    return 1;
}

// Ends the object now instead of at collection. The script keeps its userdata, but the block is
// empty: later calls on it stop in argObject, and __gc finds nothing left to do.
template <class T>
int counted_delete(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::remove);
    destroyBound(bound);
    return 0;
}

template <class T>
int counted_hello(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    // The order of checks decides which error a script sees: object, then number, then class. A
    // MYCLASS2 passed to MYCLASS_hello without a number is reported as argument 2 missing, not as
    // the wrong class.
    const int x = argInt(L, 2);
    argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::hello)->hello(x);
    return 0;
}

template <class T>
int counted_getCount(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    lua_pushnumber(L, argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::getCount)->getCount());
    return 1;
}

template <class T>
int counted_setCount(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const int n = argInt(L, 2);
    argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::setCount)->setCount(n);
    return 0;
}

// Writes the field directly, where setCount goes through the method; this one also serves the
// assignment `object.count = n`.
template <class T>
int counted_count_set(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const int n = argInt(L, 2);
    argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::countSet)->count = n;
    return 0;
}

template <class T>
int counted_count_get(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    lua_pushnumber(L, argClass<T>(L, bound, 1, CountedNames<T>::type(), CountedNames<T>::countGet)->count);
    return 1;
}

// ---- LuaMessage and its subclasses

int new_LuaMessage(lua_State* L) {
    // Cast to the root before it becomes void*: a void* may only be cast back to the type it was
    // made from, and readers of the block cast to LuaMessage*.
    pushNew(L, luaMessageType, []() -> void* { return static_cast<LuaMessage*>(new LuaMessage); });
    return 1;
}

// `type` is a template parameter, not a captured variable, so the lambda stays convertible to a
// function pointer.
template <class T, const BindingType& type>
int new_message(lua_State* L) {
    pushNew(L, type, []() -> void* { return static_cast<LuaMessage*>(new T); });
    return 1;
}

// The check is against `type` itself: delete_LuaMessage accepts any message, while
// delete_TestMessage refuses a plain LuaMessage or a Test2Message.
template <const BindingType& type>
int delete_message(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const std::string function = std::string("delete_") + type.className;
    argClass<LuaMessage>(L, bound, 1, type, function.c_str());
    destroyBound(bound);
    return 0;
}

// Changes only the number in the message. The binding's own class checks use the block's record,
// so a TestMessage set to 2 is still a TestMessage to them.
int LuaMessage_type__set(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const int value = argInt(L, 2);
    argClass<LuaMessage>(L, bound, 1, luaMessageType, "LuaMessage_type__set")->type_ = value;
    return 0;
}

int LuaMessage_type__get(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    lua_pushnumber(L, argClass<LuaMessage>(L, bound, 1, luaMessageType, "LuaMessage_type__get")->type_);
    return 1;
}

int LuaMessage_type(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    lua_pushnumber(L, argClass<LuaMessage>(L, bound, 1, luaMessageType, "LuaMessage_type")->type());
    return 1;
}

// ---- ContextContainer

int new_ContextContainer(lua_State* L) {
    // The link is looked at on each call, so construction fails with an error while it is null and
    // works once it is set.
    if (!scriptGameLink) luaL_error(L, "ContextContainer is not available");
    pushNew(L, contextContainerType, []() -> void* { return scriptGameLink->makeContextContainer(); });
    return 1;
}

int delete_ContextContainer(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    argClass<IContextContainer>(L, bound, 1, contextContainerType, "delete_ContextContainer");
    destroyBound(bound);
    return 0;
}

// Checks the class only. Callers must have run argObject on argument 1 first, since that is where
// null and foreign values are stopped.
IContextContainer* argContainer(lua_State* L, BoundObject* bound, const char* function) {
    return argClass<IContextContainer>(L, bound, 1, contextContainerType, function);
}

// The member function and the error name are template arguments, so each accessor becomes a C
// function of its own that needs no upvalues to know what it does.
template <void (IContextContainer::*set)(int), const char* function>
int container_setInt(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const int value = argInt(L, 2);
    (argContainer(L, bound, function)->*set)(value);
    return 0;
}

template <void (IContextContainer::*set)(const std::string&), const char* function>
int container_setText(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const std::string text = argText(L, 2);
    (argContainer(L, bound, function)->*set)(text);
    return 0;
}

template <const std::string& (IContextContainer::*get)() const, const char* function>
int container_getText(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const std::string& text = (argContainer(L, bound, function)->*get)();
    // Lua makes its own copy of the bytes, and the explicit length carries zero bytes across.
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

template <int (IContextContainer::*get)() const, const char* function>
int container_getInt(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    lua_pushnumber(L, (argContainer(L, bound, function)->*get)());
    return 1;
}

// Written out instead of using container_getText because this getter returns a C string, which may
// be null, and not a std::string.
int ContextContainer_getLoadIndex(lua_State* L) {
    BoundObject* bound = argObject(L, 1);
    const char* index = argContainer(L, bound, "ContextContainer_getLoadIndex")->getLoadIndex();
    lua_pushstring(L, index ? index : "");
    return 1;
}

// Named arrays because a string literal cannot be a template argument; these have static storage
// and can.
constexpr char kSetTransitionType[] = "ContextContainer_setTransitionType";
constexpr char kSetTransitionTextID[] = "ContextContainer_setTransitionTextID";
constexpr char kSetTransitionPath[] = "ContextContainer_setTransitionPath";
constexpr char kSetMapPath[] = "ContextContainer_setMapPath";
constexpr char kSetMapDropRatePath[] = "ContextContainer_setMapDropRatePath";
constexpr char kSetLoadIndex[] = "ContextContainer_setLoadIndex";
constexpr char kGetMapPath[] = "ContextContainer_getMapPath";
constexpr char kGetMapDropRatePath[] = "ContextContainer_getMapDropRatePath";
constexpr char kGetTransitionPath[] = "ContextContainer_getTransitionPath";
constexpr char kGetTransitionType[] = "ContextContainer_getTransitionType";
constexpr char kGetTransitionTextID[] = "ContextContainer_getTransitionTextID";

constexpr lua_CFunction ContextContainer_setTransitionType =
    container_setInt<&IContextContainer::setTransitionType, kSetTransitionType>;
constexpr lua_CFunction ContextContainer_setTransitionTextID =
    container_setInt<&IContextContainer::setTransitionTextID, kSetTransitionTextID>;
constexpr lua_CFunction ContextContainer_setTransitionPath =
    container_setText<&IContextContainer::setTransitionPath, kSetTransitionPath>;
constexpr lua_CFunction ContextContainer_setMapPath = container_setText<&IContextContainer::setMapPath, kSetMapPath>;
constexpr lua_CFunction ContextContainer_setMapDropRatePath =
    container_setText<&IContextContainer::setMapDropRatePath, kSetMapDropRatePath>;
constexpr lua_CFunction ContextContainer_setLoadIndex =
    container_setText<&IContextContainer::setLoadIndex, kSetLoadIndex>;
constexpr lua_CFunction ContextContainer_getMapPath = container_getText<&IContextContainer::getMapPath, kGetMapPath>;
constexpr lua_CFunction ContextContainer_getMapDropRatePath =
    container_getText<&IContextContainer::getMapDropRatePath, kGetMapDropRatePath>;
constexpr lua_CFunction ContextContainer_getTransitionPath =
    container_getText<&IContextContainer::getTransitionPath, kGetTransitionPath>;
constexpr lua_CFunction ContextContainer_getTransitionType =
    container_getInt<&IContextContainer::getTransitionType, kGetTransitionType>;
constexpr lua_CFunction ContextContainer_getTransitionTextID =
    container_getInt<&IContextContainer::getTransitionTextID, kGetTransitionTextID>;

// ---- member tables and type records

const Member noMembers[] = {{nullptr, nullptr}};

// The same functions stand in moduleFunctions under their long names, so `object:hello(3)` and
// `myclass.MYCLASS_hello(object, 3)` run the same code and checks.
const Member myclassMethods[] = {{"hello", counted_hello<MYCLASS>},
                                 {"getCount", counted_getCount<MYCLASS>},
                                 {"setCount", counted_setCount<MYCLASS>},
                                 {nullptr, nullptr}};
const Member myclassGetters[] = {{"count", counted_count_get<MYCLASS>}, {nullptr, nullptr}};
const Member myclassSetters[] = {{"count", counted_count_set<MYCLASS>}, {nullptr, nullptr}};

const Member myclass2Methods[] = {{"hello", counted_hello<MYCLASS2>},
                                  {"getCount", counted_getCount<MYCLASS2>},
                                  {"setCount", counted_setCount<MYCLASS2>},
                                  {nullptr, nullptr}};
const Member myclass2Getters[] = {{"count", counted_count_get<MYCLASS2>}, {nullptr, nullptr}};
const Member myclass2Setters[] = {{"count", counted_count_set<MYCLASS2>}, {nullptr, nullptr}};

// "type" is a method and "type_" a field: `message:type()` and `message.type_` read the same
// number, but only the second can be assigned.
const Member luaMessageMethods[] = {{"type", LuaMessage_type}, {nullptr, nullptr}};
const Member luaMessageGetters[] = {{"type_", LuaMessage_type__get}, {nullptr, nullptr}};
const Member luaMessageSetters[] = {{"type_", LuaMessage_type__set}, {nullptr, nullptr}};

// There are no getters or setters beside these, so assigning an attribute of a container raises
// the "has no attribute" error.
const Member containerMethods[] = {
    {"setTransitionType", ContextContainer_setTransitionType},
    {"setTransitionTextID", ContextContainer_setTransitionTextID},
    {"setTransitionPath", ContextContainer_setTransitionPath},
    {"setMapPath", ContextContainer_setMapPath},
    {"setMapDropRatePath", ContextContainer_setMapDropRatePath},
    {"setLoadIndex", ContextContainer_setLoadIndex},
    {"getMapPath", ContextContainer_getMapPath},
    {"getMapDropRatePath", ContextContainer_getMapDropRatePath},
    {"getTransitionPath", ContextContainer_getTransitionPath},
    {"getTransitionType", ContextContainer_getTransitionType},
    {"getTransitionTextID", ContextContainer_getTransitionTextID},
    {"getLoadIndex", ContextContainer_getLoadIndex},
    {nullptr, nullptr},
};

const BindingType myclassType = {"MYCLASS *",          "MYCLASS",      nullptr,        destroyAs<MYCLASS>,
                                 counted_new<MYCLASS>, myclassMethods, myclassGetters, myclassSetters};
const BindingType myclass2Type = {"MYCLASS2 *",          "MYCLASS2",      nullptr,         destroyAs<MYCLASS2>,
                                  counted_new<MYCLASS2>, myclass2Methods, myclass2Getters, myclass2Setters};
const BindingType luaMessageType = {"LuaMessage *", "LuaMessage",      nullptr,           destroyAs<LuaMessage>,
                                    new_LuaMessage, luaMessageMethods, luaMessageGetters, luaMessageSetters};
// The member tables are empty because lookups go on to luaMessageType. destroyAs uses LuaMessage
// to match the pointer that new_message stored.
const BindingType testMessageType = {
    "TestMessage *", "TestMessage", &luaMessageType, destroyAs<LuaMessage>, new_message<TestMessage, testMessageType>,
    noMembers,       noMembers,     noMembers};
const BindingType test2MessageType = {"Test2Message *",
                                      "Test2Message",
                                      &luaMessageType,
                                      destroyAs<LuaMessage>,
                                      new_message<Test2Message, test2MessageType>,
                                      noMembers,
                                      noMembers,
                                      noMembers};
const BindingType test3MessageType = {"Test3Message *",
                                      "Test3Message",
                                      &luaMessageType,
                                      destroyAs<LuaMessage>,
                                      new_message<Test3Message, test3MessageType>,
                                      noMembers,
                                      noMembers,
                                      noMembers};
// Has no base, so a container and a message are never accepted in place of each other.
const BindingType contextContainerType = {
    "ContextContainer *", "ContextContainer", nullptr,   destroyAs<IContextContainer>,
    new_ContextContainer, containerMethods,   noMembers, noMembers};

// In the order in which the classes are registered.
const BindingType* const allTypes[] = {&myclassType,      &myclass2Type,     &luaMessageType,      &testMessageType,
                                       &test2MessageType, &test3MessageType, &contextContainerType};

// Exact, case-sensitive match; null when the table has no such name.
const Member* findMember(const Member* members, const char* name) {
    for (; members->name; ++members)
        if (std::strcmp(members->name, name) == 0) return members;
    return nullptr;
}

// ---- instance metatable

int instanceIndex(lua_State* L) {
    BoundObject* bound = toBound(L, 1);
    if (!bound || lua_type(L, 2) != LUA_TSTRING) return 0;
    const char* key = lua_tostring(L, 2);
    for (const BindingType* type = bound->type; type; type = type->base) {
        if (const Member* method = findMember(type->methods, key)) {
            // Only the function is handed back; Lua then calls it with the object as argument 1
            // when the script writes `object:name()`.
            lua_pushcfunction(L, method->function);
            return 1;
        }
        if (const Member* getter = findMember(type->getters, key)) {
            // A getter is run at once, so the script receives the value. The call is unprotected:
            // on a deleted object the getter's argument error goes on to the script.
            lua_pushcfunction(L, getter->function);
            lua_pushvalue(L, 1);
            lua_call(L, 1, 1);
            return 1;
        }
    }
    return 0;
}

// __newindex of every bound object. Stricter than reading: a name without a setter in the chain is
// an error, method names included, as in "MYCLASS * has no attribute hello".
int instanceNewIndex(lua_State* L) {
    BoundObject* bound = toBound(L, 1);
    if (!bound) return 0;
    // Only real strings are taken: lua_tostring would convert a number key in place. Other keys go
    // straight to the error and show as "?".
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
    if (key) {
        for (const BindingType* type = bound->type; type; type = type->base) {
            if (const Member* setter = findMember(type->setters, key)) {
                lua_pushcfunction(L, setter->function);
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 3);
                lua_call(L, 2, 0);
                return 0;
            }
        }
    }
    lua_pushfstring(L, "%s has no attribute %s", bound->type->name, key ? key : "?");
    return lua_error(L);
}

// __gc of every bound object. It also runs when the state is closed, so objects that scripts still
// hold then are destroyed too.
int instanceCollect(lua_State* L) {
    if (BoundObject* bound = toBound(L, 1)) destroyBound(bound);
    return 0;
}

// ---- module table and globals

int moduleIndex(lua_State* L) {
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    if (std::strcmp(key, "MYCLASS_numobjs") == 0) return counted_numobjs_get<MYCLASS>(L);
    if (std::strcmp(key, "MYCLASS2_numobjs") == 0) return counted_numobjs_get<MYCLASS2>(L);
    return 0;
}

int moduleNewIndex(lua_State* L) {
    // A script can take this from the module's metatable and call it with anything.
    luaL_checktype(L, 1, LUA_TTABLE);
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    if (std::strcmp(key, "MYCLASS_numobjs") == 0) {
        // Diverted to the C++ variable instead of being stored: a stored key would hide the
        // counter from __index.
        MYCLASS_numobjs = argInt(L, 3);
    } else if (std::strcmp(key, "MYCLASS2_numobjs") == 0) {
        MYCLASS2_numobjs = argInt(L, 3);
    } else {
        // A raw store, because an ordinary one would call this function again for the same missing
        // key.
        lua_rawset(L, 1);
    }
    return 0;
}

// Uses toBound and not argObject, so it also answers for a deleted object.
int swig_type(lua_State* L) {
    BoundObject* bound = toBound(L, 1);
    if (!bound) wrongArgument(L, 1);
    lua_pushstring(L, bound->type->name);
    return 1;
}

// Compares the C++ objects, not the userdata. Both must still be alive; a deleted one raises the
// argument error.
int swig_equals(lua_State* L) {
    BoundObject* a = argObject(L, 1);
    BoundObject* b = argObject(L, 2);
    lua_pushboolean(L, a->object == b->object);
    return 1;
}

// Copied into each state's module table by Myclass_Init. The new_ and delete_ functions are found
// only here, not among the methods of the objects.
const Member moduleFunctions[] = {
    {"MYCLASS_numobjs_set", counted_numobjs_set<MYCLASS>},
    {"MYCLASS_numobjs_get", counted_numobjs_get<MYCLASS>},
    {"new_MYCLASS", counted_new<MYCLASS>},
    {"delete_MYCLASS", counted_delete<MYCLASS>},
    {"MYCLASS_hello", counted_hello<MYCLASS>},
    {"MYCLASS_getCount", counted_getCount<MYCLASS>},
    {"MYCLASS_setCount", counted_setCount<MYCLASS>},
    {"MYCLASS_count_set", counted_count_set<MYCLASS>},
    {"MYCLASS_count_get", counted_count_get<MYCLASS>},
    {"MYCLASS2_numobjs_set", counted_numobjs_set<MYCLASS2>},
    {"MYCLASS2_numobjs_get", counted_numobjs_get<MYCLASS2>},
    {"new_MYCLASS2", counted_new<MYCLASS2>},
    {"delete_MYCLASS2", counted_delete<MYCLASS2>},
    {"MYCLASS2_hello", counted_hello<MYCLASS2>},
    {"MYCLASS2_getCount", counted_getCount<MYCLASS2>},
    {"MYCLASS2_setCount", counted_setCount<MYCLASS2>},
    {"MYCLASS2_count_set", counted_count_set<MYCLASS2>},
    {"MYCLASS2_count_get", counted_count_get<MYCLASS2>},
    {"new_LuaMessage", new_LuaMessage},
    {"delete_LuaMessage", delete_message<luaMessageType>},
    {"LuaMessage_type__set", LuaMessage_type__set},
    {"LuaMessage_type__get", LuaMessage_type__get},
    {"LuaMessage_type", LuaMessage_type},
    {"new_TestMessage", new_message<TestMessage, testMessageType>},
    {"delete_TestMessage", delete_message<testMessageType>},
    {"new_Test2Message", new_message<Test2Message, test2MessageType>},
    {"delete_Test2Message", delete_message<test2MessageType>},
    {"new_Test3Message", new_message<Test3Message, test3MessageType>},
    {"delete_Test3Message", delete_message<test3MessageType>},
    {"new_ContextContainer", new_ContextContainer},
    {"delete_ContextContainer", delete_ContextContainer},
    {"ContextContainer_setTransitionType", ContextContainer_setTransitionType},
    {"ContextContainer_setTransitionTextID", ContextContainer_setTransitionTextID},
    {"ContextContainer_setTransitionPath", ContextContainer_setTransitionPath},
    {"ContextContainer_setMapPath", ContextContainer_setMapPath},
    {"ContextContainer_setMapDropRatePath", ContextContainer_setMapDropRatePath},
    {"ContextContainer_setLoadIndex", ContextContainer_setLoadIndex},
    {"ContextContainer_getMapPath", ContextContainer_getMapPath},
    {"ContextContainer_getMapDropRatePath", ContextContainer_getMapDropRatePath},
    {"ContextContainer_getTransitionPath", ContextContainer_getTransitionPath},
    {"ContextContainer_getTransitionType", ContextContainer_getTransitionType},
    {"ContextContainer_getTransitionTextID", ContextContainer_getTransitionTextID},
    {"ContextContainer_getLoadIndex", ContextContainer_getLoadIndex},
    {nullptr, nullptr},
};

void setFunction(lua_State* L, int table, const char* name, lua_CFunction function) {
    // Pushing the function below shifts relative indices, so they are made absolute first: with 5
    // values on the stack, -1 becomes 5 + -1 + 1 = 5. Pseudo-indices such as LUA_REGISTRYINDEX are
    // negative too and must not be passed.
    if (table < 0) table = lua_gettop(L) + table + 1;
    lua_pushcfunction(L, function);
    lua_setfield(L, table, name);
}

void setNumber(lua_State* L, int table, const char* name, int value) {
    lua_pushnumber(L, value);
    lua_setfield(L, table, name);
}

} // namespace

// Leaves the caller's stack as it was; the results are the globals and the registry entries.
// Running it again in one state makes new module and class tables but reuses the instance
// metatables.
extern "C" void Myclass_Init(lua_State* L) {
    const int top = lua_gettop(L);
    // The most the registration below holds at once, above the caller's values.
    luaL_checkstack(L, 8, "registering myclass");

    lua_pushcfunction(L, swig_type);
    lua_setglobal(L, "swig_type");
    lua_pushcfunction(L, swig_equals);
    lua_setglobal(L, "swig_equals");

    // The module table; its metatable routes the two variables to their counters.
    lua_newtable(L);
    // Kept as an absolute index because the stack grows and shrinks above it until the end.
    const int module = lua_gettop(L);
    lua_newtable(L);
    setFunction(L, -1, "__index", moduleIndex);
    setFunction(L, -1, "__newindex", moduleNewIndex);
    lua_setmetatable(L, module);
    // lua_setglobal pops its value, so a copy is given away and the table stays for the steps
    // below.
    lua_pushvalue(L, module);
    lua_setglobal(L, "myclass");

    // The metatable is already in place, so each new name passes through moduleNewIndex, which
    // stores it raw. None of them equals a counter's name.
    for (const Member* function = moduleFunctions; function->name; ++function)
        setFunction(L, module, function->name, function->function);

    // The registry's map from instance metatables to their types, shared by the classes. A
    // second registration in one state keeps the first one's tables, so that objects made
    // before it are still recognised (and destroyed when collected).
    lua_pushlightuserdata(L, &metatablesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // True when this state has no map yet, and so no recognised objects.
    const bool first = !lua_istable(L, -1);
    lua_pop(L, 1);
    if (first) {
        lua_pushlightuserdata(L, &metatablesKey);
        lua_newtable(L);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }

    for (const BindingType* type : allTypes) {
        // The instance metatable, found again by the type's address.
        lua_pushlightuserdata(L, const_cast<BindingType*>(type));
        lua_rawget(L, LUA_REGISTRYINDEX);
        // A metatable is reused only if the map existed as well. Otherwise what was found,
        // normally nil, is popped and replaced, so one table lies on top either way.
        const bool known = !first && lua_istable(L, -1);
        if (!known) {
            lua_pop(L, 1);
            lua_newtable(L);
        }
        const int metatable = lua_gettop(L);
        setFunction(L, metatable, "__index", instanceIndex);
        setFunction(L, metatable, "__newindex", instanceNewIndex);
        setFunction(L, metatable, "__gc", instanceCollect);
        // This entry leads from type to metatable, for pushNew.
        lua_pushlightuserdata(L, const_cast<BindingType*>(type));
        lua_pushvalue(L, metatable);
        lua_rawset(L, LUA_REGISTRYINDEX);

        // The opposite entry, from metatable to type, for toBound. Before lua_rawset the stack is
        // metatable, map, metatable, type, which puts the map at -3; the pop then removes the
        // first two.
        lua_pushlightuserdata(L, &metatablesKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, metatable);
        lua_pushlightuserdata(L, const_cast<BindingType*>(type));
        lua_rawset(L, -3);
        lua_pop(L, 2);

        // The class table: calling it constructs an object.
        lua_newtable(L);
        lua_newtable(L);
        // The handler sits on a metatable of the class table, so `myclass.MYCLASS()` makes an
        // object just as `myclass.new_MYCLASS()` does.
        setFunction(L, -1, "__call", type->construct);
        lua_setmetatable(L, -2);
        lua_setfield(L, module, type->className);
    }

    // Plain copies of the constants: a script that overwrites one changes its own state's module
    // table and nothing in C++.
    setNumber(L, module, "MSG_NUM", MSG_NUM);
    setNumber(L, module, "MSG_TEST", MSG_TEST);
    setNumber(L, module, "MSG_TEST2", MSG_TEST2);
    setNumber(L, module, "MSG_TEST3", MSG_TEST3);

    // Drops the module table, which the global now keeps alive.
    lua_settop(L, top);
}

// Follows the convention for Lua module openers of returning the module table. Myclass_Init leaves
// nothing on the stack, so the table is fetched back through its global.
extern "C" int luaopen_myclass(lua_State* L) {
    Myclass_Init(L);
    lua_getglobal(L, "myclass");
    return 1;
}
