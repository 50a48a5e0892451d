/*
 * Looks up extension names in a space-separated list and expects a match on complete names alone,
 * with a null list or an empty name giving false.
 */
#include <gtest/gtest.h>

#include "engine/platform/gl_entry.h"

TEST(GLExtension, WholeWordsOnly) {
    // The longer _extra name comes before the exact one, so the search must go on past that
    // partial hit.
    const char* list = "GL_ARB_multitexture GL_EXT_framebuffer_object_extra GL_EXT_framebuffer_object GL_X";
    EXPECT_TRUE(platform::hasGLExtension(list, "GL_EXT_framebuffer_object"));
    EXPECT_TRUE(platform::hasGLExtension(list, "GL_ARB_multitexture"));
    EXPECT_TRUE(platform::hasGLExtension(list, "GL_X"));
    EXPECT_FALSE(platform::hasGLExtension("GL_EXT_framebuffer_object_extra", "GL_EXT_framebuffer_object"));
    EXPECT_FALSE(platform::hasGLExtension("XGL_EXT_framebuffer_object", "GL_EXT_framebuffer_object"));
    EXPECT_FALSE(platform::hasGLExtension(list, "GL_ARB"));
    EXPECT_FALSE(platform::hasGLExtension(nullptr, "GL_X"));
    EXPECT_FALSE(platform::hasGLExtension(list, ""));
}
