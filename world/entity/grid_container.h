// One cell of the registry's 100 x 100 spatial grid: the entities whose box touches the
// cell's 100 x 100 square, in insertion order, with the entry count kept beside them. Beside
// each entry the cell keeps a copy of the entity's mask and box ends (GridEntryBounds, in the
// same order), and the union of the masks it holds, so a query refuses a whole cell or an
// entry by mask and tests a box without reaching the entity.
#pragma once

#include <vector>

#include "world/entity/entity.h"

class GridContainer : public std::vector<GameEntity*> {
public:
    /// Empty, with room for 30 entries.
    GridContainer() {
        reserve(30);
        bounds.reserve(30);
    }
    virtual ~GridContainer() = default;

    /// Erases the entry at `at`.
    virtual void remove(iterator at) {
        bounds.erase(bounds.begin() + (at - begin()));
        erase(at);
        --count;
        refreshMaskUnion();
    }
    /// Appends e with the copy of it that the registry filed (e->filedBounds).
    virtual void add(GameEntity* e) {
        push_back(e);
        bounds.push_back(e->filedBounds);
        maskUnion |= e->filedBounds.mask;
        ++count;
    }
    /// Erases every entry.
    virtual void clear() {
        std::vector<GameEntity*>::clear();
        bounds.clear();
        count = 0;
        maskUnion = 0;
    }
    /// Writes e's filed copy over its entry's; false when e is not held here.
    bool refresh(const GameEntity* e) {
        for (size_t i = 0; i < size(); ++i)
            if ((*this)[i] == e) {
                const int before = bounds[i].mask;
                bounds[i] = e->filedBounds;
                if (before != e->filedBounds.mask) refreshMaskUnion();
                return true;
            }
        return false;
    }

    /// The number of entries.
    int count = 0;
    /// The copies of the entries' masks and boxes, entry by entry.
    std::vector<GridEntryBounds> bounds;
    /// Every mask bit some entry carries: a query whose mask shares none skips the cell.
    int maskUnion = 0;

private:
    void refreshMaskUnion() {
        int m = 0;
        for (const GridEntryBounds& b : bounds) m |= b.mask;
        maskUnion = m;
    }
};
