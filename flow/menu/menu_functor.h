// The bound menu action. A menu stores one functor under each action name; elements and the
// show and hide lists call it with the sender element (null for show and hide lists), the
// action's position in the sender's list (a slider passes its value) and a reserved 0. A
// result below 1 makes the following conditional actions of the same list skip.
#pragma once

namespace qor {
class MenuElement;
}

class MenuFunctor {
public:
    virtual ~MenuFunctor() = default;
    /// Runs the action; the result steers the conditional actions that follow it.
    virtual int operator()(qor::MenuElement* sender, int arg, int reserved) = 0;
};

/// A functor that calls a member handler `int (T::*)(sender, arg, reserved)` on one object.
template <class T>
class ClassMenuFunctor : public MenuFunctor {
public:
    using Handler = int (T::*)(qor::MenuElement* sender, int arg, int reserved);

    /// Binds `handler` on `object`; the object must outlive the functor.
    ClassMenuFunctor(T* object, Handler handler) : object_(object), handler_(handler) {}

    int operator()(qor::MenuElement* sender, int arg, int reserved) override {
        return (object_->*handler_)(sender, arg, reserved);
    }

private:
    T* object_;
    Handler handler_;
};
