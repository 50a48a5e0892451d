/*
 * Filters OpenGL capability switches through one shared map, so enable and disable reach the
 * driver only when the recorded state is missing or differs.
 */
#include "engine/render/gl_state.h"

std::map<GLenum, bool>& GLState::states() {
    static auto* map = new std::map<GLenum, bool>();
    return *map;
}

void GLState::enable(GLenum cap) {
    auto& map = states();
    auto it = map.find(cap);
    if (it != map.end() && it->second) return;
    map[cap] = true;
    glEnable(cap);
}

void GLState::disable(GLenum cap) {
    auto& map = states();
    auto it = map.find(cap);
    if (it != map.end() && !it->second) return;
    map[cap] = false;
    glDisable(cap);
}

void GLState::disableAll() {
    for (auto& [cap, enabled] : states()) {
        // Called even for entries recorded as disabled, which also switches off a capability that
        // was enabled directly.
        glDisable(cap);
        enabled = false;
    }
}

void GLState::forget() { states().clear(); }

int GLState::recorded(GLenum cap) {
    auto& map = states();
    auto it = map.find(cap);
    if (it == map.end()) return -1;
    return it->second ? 1 : 0;
}
