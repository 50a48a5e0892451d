// The off-screen render target of the level build: a 1024 x 1024 RGBA texture attached to a
// framebuffer object, made once the GL context exists and made again in a new context (the
// full-screen toggle). Without the framebuffer entry points there is none and both names
// stay 0.
#pragma once

#include <SFML/OpenGL.hpp>

/// Width and height of the target in pixels.
inline constexpr int kOffscreenSize = 1024;

/// The target's texture and framebuffer names; 0 when there is none.
extern GLuint offscreenTexture;
extern GLuint offscreenFramebuffer;

/// Makes the texture and the framebuffer in the current context (nothing without the
/// framebuffer entry points), printing each stage; an incomplete framebuffer is reported on
/// the console and kept.
void createOffscreenTarget();

/// Makes the target again in a new context: the old texture (which lives on in the shared
/// context) is deleted, the old framebuffer name, which means nothing in the new context, is
/// dropped.
void recreateOffscreenTarget();
