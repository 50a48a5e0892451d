// One cell of the registry's 100 x 100 spatial grid: the entities whose box touches the
// cell's 100 x 100 square, in insertion order, with the entry count kept beside them.
#pragma once

#include <vector>

class GameEntity;

class GridContainer : public std::vector<GameEntity*> {
public:
    /// Empty, with room for 30 entries.
    GridContainer() { reserve(30); }
    virtual ~GridContainer() = default;

    /// Erases the entry at `at`.
    virtual void remove(iterator at) {
        erase(at);
        --count;
    }
    /// Appends e.
    virtual void add(GameEntity* e) {
        push_back(e);
        ++count;
    }
    /// Erases every entry.
    virtual void clear() {
        std::vector<GameEntity*>::clear();
        count = 0;
    }

    /// The number of entries.
    int count = 0;
};
