// OpenGL entry points that are fetched at run time, among them the GL_EXT_framebuffer_object
// ones the off-screen target draws through. A GLX driver hands out a non-null address even
// for names it does not know, so an entry point is only looked up after its extension has
// been found in the driver's extension string.
#pragma once

#include <SFML/OpenGL.hpp>

namespace platform {

/// True when `name` appears as a whole word in the space-separated `extensions` (null: false).
bool hasGLExtension(const char* extensions, const char* name);

/// True when the current GL context lists the extension `name`.
bool currentContextHasExtension(const char* name);

/// In sanitizer builds, keeps the loaded GL driver libraries in memory until the process
/// ends, so the leak checker can still name their frames at exit (the suppressions match
/// them by library name). Does nothing in other builds.
void keepGLDriverLoaded();

/// The address of the GL function `name` in the current context, or null.
void* glFunction(const char* name);

/// Fetches the framebuffer entry points below for the current context, or sets them all to
/// null when it lacks GL_EXT_framebuffer_object. Run again whenever a new context is made.
void loadFramebufferEntryPoints();

/// True when all four framebuffer entry points are set.
bool hasFramebufferEntryPoints();

} // namespace platform

/// The GL_EXT_framebuffer_object entry points; null when the driver lacks the extension.
extern PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT;
extern PFNGLBINDFRAMEBUFFEREXTPROC glBindFramebufferEXT;
extern PFNGLFRAMEBUFFERTEXTURE2DEXTPROC glFramebufferTexture2DEXT;
extern PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC glCheckFramebufferStatusEXT;
