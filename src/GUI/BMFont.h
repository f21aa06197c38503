#pragma once

#include <iosfwd>
#include <map>
#include <string>

#include "Graphics/Color.h"
#include "Misc/Vector2D.h"

class Texture2D;

// One character of a bitmap font, in screen-scaled pixels of its page.
struct Glyph {
  unsigned int x = 0;
  unsigned int y = 0;
  unsigned int width = 0;
  unsigned int height = 0;
  int xoffset = 0;
  int yoffset = 0;
  unsigned int xadvance = 0;
  // How far the pen moves after the glyph (never backwards).
  int advance() const;
};

// A bitmap font: the XML form of a ".fnt" description (read from the plain
// content folder) and its one page picture, the font name plus ".png".
// Every byte of a text is one character, taken as a signed value; characters
// the font does not define draw nothing and take no room.
class BMFont {
 public:
  BMFont();
  ~BMFont();

  // Reads the description and the page. A description that does not open
  // stops the program ("fileFound"); one that does not parse gives false.
  bool loadFont(const std::string& name);
  // The description alone, its lines joined without their line ends; values
  // multiplied by the screen scale. False (and a log line naming the file)
  // when it is not well-formed XML.
  bool readDescription(std::istream& in, const std::string& fileName, float screenScale);

  // One line: (sum of the advances of glyphs with a width, lineHeight).
  Vector2D measureText(const std::string& text);
  // One line at a position in screen pixels, scale 1.
  void renderText(const std::string& text, const Vector2D& position, Color color);
  // Lines separated by line breaks, scaled; each line goes down by the
  // tallest glyph met so far in the text.
  void renderTextWrapped(const std::string& text, const Vector2D& position, const Vector2D& scale,
                         Color color);

  const Glyph& getGlyph(int code) { return glyphs[code]; }
  bool hasGlyph(int code) const { return glyphs.count(code) != 0; }
  unsigned int getLineHeight() const { return lineHeight; }
  Texture2D* getPage() const { return page; }

  // Read from the description, not used in drawing.
  int size;
  int base;
  int scaleW;
  int scaleH;

 private:
  BMFont(const BMFont&) = delete;
  BMFont& operator=(const BMFont&) = delete;
  // One glyph quad per character with a width, from the pen; with
  // lineBreaks a line break starts the next line.
  void render(const std::string& text, const Vector2D& position, const Vector2D& scale, Color color,
              bool lineBreaks);

  // The glyph of a text byte: the map's entry, remembered per byte after
  // its first look-up (map entries never move), so drawing does not search.
  const Glyph& glyphOf(char c);

  std::map<int, Glyph> glyphs;
  const Glyph* byteGlyphs[256] = {};
  unsigned int lineHeight;
  Texture2D* page;
};
