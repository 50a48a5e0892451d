// Loaded into the game by startup_bench (LD_PRELOAD): watches the window's buffer swaps and
// writes to the file named by DRAVOLIN_FRAME_WATCH the monotonic clock, in nanoseconds, at
// the first swap ("first <ns>") and at the first swap of a frame with anything on it, a pixel
// that is not black ("shown <ns>"), leaving out the top-left corner, where the pointer's
// picture sits from the first frame on until the pointer moves. Each time is taken as the
// swap is asked for, before the frame is read back. Frames after the first shown one are
// not read.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

bool firstSeen = false;
bool shownSeen = false;

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void note(const char* what, long long ns) {
    const char* path = std::getenv("DRAVOLIN_FRAME_WATCH");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s %lld\n", what, ns);
        std::fclose(f);
    }
}

// The corner of the pointer's picture (which is smaller) before the pointer has moved.
constexpr int kPointerCorner = 128;

// Any pixel of the back buffer outside the pointer's corner that is not black.
bool backBufferShowsSomething() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2] > 0 ? viewport[2] : 1024, h = viewport[3] > 0 ? viewport[3] : 768;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    GLint packAlignment = 4, readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // Rows are read bottom first: the corner is at the top of the last rows.
    for (int y = 0; y < h; ++y) {
        const int from = y >= h - kPointerCorner ? kPointerCorner : 0;
        for (int x = from; x < w; ++x) {
            const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] | p[1] | p[2]) return true;
        }
    }
    return false;
}

} // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    const long long at = nowNs();
    if (!firstSeen) {
        firstSeen = true;
        note("first", at);
    }
    if (!shownSeen && backBufferShowsSomething()) {
        shownSeen = true;
        note("shown", at);
    }
    if (real) real(display, drawable);
}
