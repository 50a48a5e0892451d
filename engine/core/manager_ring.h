// The manager ring: long-lived managers that need a regular heartbeat derive from
// qor_Sing::ManagerBase (through qor_Sing::TManagerSingleton<T>). Each links itself into one
// global ring when it is made and unlinks itself when it is destroyed; the main loop ticks the
// whole ring once per pass and once more in every fixed update step. The ring owns nothing:
// whoever makes a manager deletes it. Main thread only.
#pragma once

namespace qor_Sing {

/// One member of the ring. `next` points to the next member (to itself when alone); it is
/// null while the object is not linked.
class ManagerBase {
public:
    ManagerBase() = default;
    ManagerBase(const ManagerBase&) = delete;
    ManagerBase& operator=(const ManagerBase&) = delete;

    /// Unlinks the manager from the ring (nothing when it was never linked).
    virtual ~ManagerBase();

    /// The heartbeat; called only by the ring walk. Must not link or unlink managers.
    virtual void tick() {}

    ManagerBase* next = nullptr;

protected:
    /// Links this manager into the ring as its new head (right after the previous head).
    void linkIntoRing();
};

/// Gives a class its singleton shape. The concrete class keeps its own instance pointer.
template <class T>
class TSingleton {
public:
    virtual ~TSingleton() = default;
};

/// A singleton that is a member of the manager ring from construction to destruction.
template <class T>
class TManagerSingleton : public TSingleton<T>, public ManagerBase {
public:
    TManagerSingleton() { linkIntoRing(); }
    ~TManagerSingleton() override = default;
};

} // namespace qor_Sing

/// The ring's head: the most recently linked manager, null while the ring is empty. The
/// head's `next` is the oldest member.
extern qor_Sing::ManagerBase* ManagerList;

/// Ticks every member once, from the oldest to the newest (the head).
void tickManagers();
