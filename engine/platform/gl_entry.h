// OpenGL entry points that are fetched at run time. A GLX driver hands out a non-null
// address even for names it does not know, so an entry point is only looked up after its
// extension has been found in the driver's extension string.
#pragma once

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

} // namespace platform
