#include "engine/core/manager_ring.h"

qor_Sing::ManagerBase* ManagerList = nullptr;

namespace qor_Sing {

void ManagerBase::linkIntoRing() {
    if (next) return; // already a member: linking twice would cut the ring
    if (!ManagerList) {
        next = this;
    } else {
        next = ManagerList->next;
        ManagerList->next = this;
    }
    ManagerList = this;
}

ManagerBase::~ManagerBase() {
    if (!next || !ManagerList) return;
    if (next == this) {
        if (ManagerList == this) ManagerList = nullptr;
        return;
    }
    // Find the member before this one; the walk stops after one full turn of the ring.
    ManagerBase* p = ManagerList;
    while (p->next != this) {
        p = p->next;
        if (p == ManagerList) return; // not in this ring
    }
    if (ManagerList == this) ManagerList = p;
    p->next = next;
    next = nullptr;
}

} // namespace qor_Sing

void tickManagers() {
    if (!ManagerList) return;
    qor_Sing::ManagerBase* m = ManagerList->next;
    for (;;) {
        qor_Sing::ManagerBase* following = m->next;
        const bool last = m == ManagerList;
        m->tick();
        if (last) break;
        m = following;
    }
}
