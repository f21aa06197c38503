/*
 * Draws one blended, single-colour rectangle immediately, switching texturing off for the draw and
 * back on only if it was on before.
 */
#include "Graphics/OpenGL/SolidFill.h"

#include <GLES/gl.h>

void fillRect(const IntRect& rect, Color color) {
  Color c = multiplyColors(color, getGlobalTint());
  GLfloat x0 = static_cast<GLfloat>(rect.x);
  GLfloat y0 = static_cast<GLfloat>(rect.y);
  GLfloat x1 = static_cast<GLfloat>(rect.x + rect.width);
  GLfloat y1 = static_cast<GLfloat>(rect.y + rect.height);
  // Zigzag corner order, so the strip's two triangles share a diagonal; x 10 with width 30 spans
  // 10 to 40.
  const GLfloat vertices[] = {x0, y0, x1, y0, x0, y1, x1, y1};
  const Color colors[] = {c, c, c, c};

  GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
  GLboolean texCoords = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  if (texturing) glDisable(GL_TEXTURE_2D);
  if (texCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // GL reads these local arrays during glDrawArrays, so they need not outlive this call.
  glVertexPointer(2, GL_FLOAT, 0, vertices);
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (texCoords) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (texturing) glEnable(GL_TEXTURE_2D);
}
