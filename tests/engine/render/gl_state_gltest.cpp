#include <gtest/gtest.h>

#include <SFML/OpenGL.hpp>

#include "engine/render/gl_state.h"
#include "tests/support/gl_window.h"

// The cache is observed through GL itself: a direct glDisable behind its back shows whether
// the next cached enable reached the driver.
using GlStateTest = GlTest;

TEST_F(GlStateTest, RepeatedEnableIsSkipped) {
    GLState::enable(GL_BLEND);
    glDisable(GL_BLEND); // unseen by the cache
    GLState::enable(GL_BLEND);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(GLState::recorded(GL_BLEND), 1);
}

TEST_F(GlStateTest, EachChangeReachesGl) {
    GLState::disable(GL_BLEND);
    GLState::enable(GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLState::disable(GL_BLEND);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLState::enable(GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(GlStateTest, FirstDisableOfAnUnseenCapabilityReachesGl) {
    ASSERT_EQ(GLState::recorded(GL_POLYGON_OFFSET_FILL), -1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    GLState::disable(GL_POLYGON_OFFSET_FILL);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(GLState::recorded(GL_POLYGON_OFFSET_FILL), 0);
}

TEST_F(GlStateTest, DisableAllResetsEverythingSeen) {
    GLState::enable(GL_CULL_FACE);
    GLState::enable(GL_ALPHA_TEST);
    GLState::disable(GL_LIGHTING);
    glEnable(GL_LIGHTING); // behind the cache's back: disableAll still reaches it
    GLState::disableAll();
    for (GLenum cap : {GL_CULL_FACE, GL_ALPHA_TEST, GL_LIGHTING}) {
        EXPECT_FALSE(glIsEnabled(cap)) << cap;
        EXPECT_EQ(GLState::recorded(cap), 0) << cap;
    }
    GLState::enable(GL_CULL_FACE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLState::disable(GL_CULL_FACE);
}
