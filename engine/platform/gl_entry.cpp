#include "engine/platform/gl_entry.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <cstring>

namespace platform {

bool hasGLExtension(const char* extensions, const char* name) {
    if (!extensions || !name || !name[0]) return false;
    const size_t n = std::strlen(name);
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startsWord = p == extensions || p[-1] == ' ';
        const bool endsWord = p[n] == ' ' || p[n] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool currentContextHasExtension(const char* name) {
    return hasGLExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void* glFunction(const char* name) { return reinterpret_cast<void*>(sf::Context::getFunction(name)); }

} // namespace platform
