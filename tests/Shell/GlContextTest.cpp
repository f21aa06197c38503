/*
 * Makes a 32 by 16 context, expects an OpenGL ES 1.1 Common profile version string, then clears to
 * opaque green and reads one pixel back.
 */
#include <GLES/gl.h>
#include <gtest/gtest.h>

#include "support/TestGlContext.h"

TEST(TestGlContext, GivesARealGles11Context) {
  TestGlContext gl(32, 16);
  ASSERT_TRUE(gl.ok());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  ASSERT_NE(version, nullptr);
  EXPECT_NE(std::string(version).find("OpenGL ES-CM 1.1"), std::string::npos) << version;
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(gl.readPixel(3, 3), 0xFF00FF00u);
}
