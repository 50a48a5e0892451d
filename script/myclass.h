// The small classes that the binding module "myclass" exposes to show scripts how bound
// objects work. No game code uses them; scripts may make and inspect them.
#pragma once

/// A counted object whose hello prints its argument.
class MYCLASS {
public:
    /// count 0; MYCLASS_numobjs + 1, printed as "MYCLASS DEBUG_NEW numleft=%i".
    MYCLASS();
    /// MYCLASS_numobjs - 1, printed as "MYCLASS delete numleft=%i".
    ~MYCLASS();
    MYCLASS(const MYCLASS&) = delete;
    MYCLASS& operator=(const MYCLASS&) = delete;

    /// Prints "myclass.hello x=%i".
    void hello(int x);
    int getCount() const { return count; }
    void setCount(int n) { count = n; }

    int count = 0;
};

/// As MYCLASS, silent.
class MYCLASS2 {
public:
    MYCLASS2();
    ~MYCLASS2();
    MYCLASS2(const MYCLASS2&) = delete;
    MYCLASS2& operator=(const MYCLASS2&) = delete;

    /// Takes its argument and does nothing with it.
    void hello(int x);
    int getCount() const { return count; }
    void setCount(int n) { count = n; }

    int count = 0;
};

/// Live objects of each class, process-wide; scripts may read and write them.
extern int MYCLASS_numobjs;
extern int MYCLASS2_numobjs;

enum { MSG_TEST = 1, MSG_TEST2 = 2, MSG_TEST3 = 3, MSG_NUM = 3 };

/// A message with a kind; the subclasses set theirs.
class LuaMessage {
public:
    virtual ~LuaMessage() = default;
    int type() const { return type_; }

    int type_ = 0;
};

class TestMessage : public LuaMessage {
public:
    TestMessage() { type_ = MSG_TEST; }
};

class Test2Message : public LuaMessage {
public:
    Test2Message() { type_ = MSG_TEST2; }
};

class Test3Message : public LuaMessage {
public:
    Test3Message() { type_ = MSG_TEST3; }
};
