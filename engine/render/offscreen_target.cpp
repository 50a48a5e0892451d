/*
 * Allocates an empty texture and attaches it as the colour buffer of a framebuffer object, keeping
 * both names in globals that recreateOffscreenTarget resets before building again.
 */
#include "engine/render/offscreen_target.h"

#include <cstdio>

#include "engine/platform/gl_entry.h"

GLuint offscreenTexture = 0;
GLuint offscreenFramebuffer = 0;

void createOffscreenTarget() {
    if (!platform::hasFramebufferEntryPoints()) return;
    std::printf("Generating Texture Information \n");
    glGenTextures(1, &offscreenTexture);
    glBindTexture(GL_TEXTURE_2D, offscreenTexture);
    // The default minification filter needs mipmaps, and this texture has only level 0, so it
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    std::printf("Creating Texture Memory \n");
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kOffscreenSize, kOffscreenSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::printf("Generating Frame Buffer \n");
    glGenFramebuffersEXT(1, &offscreenFramebuffer);
    std::printf("Binding Frame Buffer \n");
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, offscreenFramebuffer);
    std::printf("Associate Texture with FBO \n");
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, offscreenTexture, 0);
    std::printf("Clear Texture Bind \n");
    glBindTexture(GL_TEXTURE_2D, 0);
    std::printf("Check Status \n");
    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        std::printf("Failed to creat FBO \n");
    }
    // Binding 0 sends later drawing back to the window instead of the texture.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void recreateOffscreenTarget() {
    if (offscreenTexture) glDeleteTextures(1, &offscreenTexture);
    // Cleared first because createOffscreenTarget can return early and would leave stale names
    // behind.
    offscreenTexture = 0;
    offscreenFramebuffer = 0;
    createOffscreenTarget();
}
