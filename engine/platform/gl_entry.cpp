/*
 * Looks up the framebuffer functions of the current OpenGL context and keeps their addresses in
 * four globals. loadFramebufferEntryPoints checks the driver's extension string before it asks for
 * an address, and hasFramebufferEntryPoints then tells whether all four can be called. A context
 * must be current while they are loaded.
 */
#include "engine/platform/gl_entry.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT = nullptr;
PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT = nullptr;

namespace platform {

bool hasGLExtension(const char* extensions, const char* name) {
    // An empty name must be refused: with n = 0 the loop below would never move on.
    if (!extensions || !name || !name[0]) return false;
    const size_t n = std::strlen(name);
    for (const char* p = extensions; (p = std::strstr(p, name)) != nullptr; p += n) {
        // A hit inside a longer name doesn't count: GL_EXT_texture is found in GL_EXT_texture3D,
        // but the next character is 3, so the search goes on. The start test comes first so that
        // p[-1] is not read before the string.
        const bool startsWord = p == extensions || p[-1] == ' ';
        const bool endsWord = p[n] == ' ' || p[n] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool currentContextHasExtension(const char* name) {
    // glGetString returns null on an error, which then counts as not listed.
    return hasGLExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void keepGLDriverLoaded() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa") ||
                         std::strstr(name, "libgallium") || std::strstr(name, "libLLVM"))) {
                // A second reference that is never dropped, marked so it is never unloaded.
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero tells dl_iterate_phdr to go on, as more than one library can match.
            return 0;
        },
        nullptr);
#endif
}

void* glFunction(const char* name) { return reinterpret_cast<void*>(sf::Context::getFunction(name)); }

void loadFramebufferEntryPoints() {
    if (currentContextHasExtension("GL_EXT_framebuffer_object")) {
        glGenFramebuffersEXT = reinterpret_cast<PFNGLGENFRAMEBUFFERSEXTPROC>(glFunction("glGenFramebuffersEXT"));
        glBindFramebufferEXT = reinterpret_cast<PFNGLBINDFRAMEBUFFEREXTPROC>(glFunction("glBindFramebufferEXT"));
        glFramebufferTexture2DEXT =
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DEXTPROC>(glFunction("glFramebufferTexture2DEXT"));
        glCheckFramebufferStatusEXT =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>(glFunction("glCheckFramebufferStatusEXT"));
    } else {
        // Addresses fetched for an earlier context need not hold for this one, so they are
        // cleared.
        glGenFramebuffersEXT = nullptr;
        glBindFramebufferEXT = nullptr;
        glFramebufferTexture2DEXT = nullptr;
        glCheckFramebufferStatusEXT = nullptr;
    }
}

bool hasFramebufferEntryPoints() {
    return glGenFramebuffersEXT && glBindFramebufferEXT && glFramebufferTexture2DEXT && glCheckFramebufferStatusEXT;
}

} // namespace platform
