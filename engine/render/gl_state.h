// The OpenGL capability cache. The renderers switch the same few capabilities many times per
// frame; GLState remembers what the program last set for each one and skips the driver call
// when nothing would change. Every capability switch of the engine goes through it. It only
// knows its own changes: a direct glEnable elsewhere stays unseen until the next disableAll.
#pragma once

#include <map>

#include <SFML/OpenGL.hpp>

class GLState {
public:
    /// Enables `cap` unless the cache already holds it as enabled.
    static void enable(GLenum cap);
    /// Disables `cap` unless the cache already holds it as disabled.
    static void disable(GLenum cap);
    /// Disables every capability seen so far, in ascending order, whatever its recorded state.
    static void disableAll();
    /// Forgets every recorded state: a new GL context starts unknown (window re-created).
    static void forget();
    /// The recorded state of `cap`: 1 enabled, 0 disabled, -1 never seen.
    static int recorded(GLenum cap);

private:
    // Never destroyed: sprites held by other globals may switch states during exit.
    static std::map<GLenum, bool>& states();
};
