/*
 * Reads an XML font description into a map of glyphs and turns text into textured quads from one
 * page picture. loadFont finds and opens the description, readDescription fills the glyphs in
 * screen-scaled pixels, and the page texture is swapped only after that has succeeded. Measuring
 * and drawing both go from text byte to glyph through glyphOf and add up the same advances, so a
 * width from measureText matches the pen's travel at scale 1. Drawing queues quads in the shared
 * TextureManager batch, which the caller has to begin and end around it.
 */
#include "GUI/BMFont.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <climits>

#include "Graphics/OpenGL/Texture2D.h"
#include "Graphics/OpenGL/TextureManager.h"
#include "Misc/Assert.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/NumberText.h"
#include "Misc/XmlDocument.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

namespace {

// Reads the attributes of one element; a missing one reads as 0 and is
// reported with the file's name.
class AttributeReader {
 public:
  AttributeReader(xmlNodePtr node, const std::string& fileName, float scale)
      : node(node), fileName(fileName), scale(scale) {}

  bool has(const char* attribute) const { return XmlDocument::hasAttribute(node, attribute); }

  int plain(const char* attribute) const {
    if (!has(attribute)) {
      Log::game("Font description %s: <%s> has no \"%s\"; 0 is used", fileName.c_str(),
                reinterpret_cast<const char*>(node->name), attribute);
      return 0;
    }
    return readLong(XmlDocument::attribute(node, attribute));
  }
  // Times the screen scale, truncated toward zero.
  int scaled(const char* attribute) const {
    // Each attribute is truncated by itself: 7 at scale 1.5 is 10.5 and gives 10. Sums of scaled
    // values can therefore differ by a pixel from the scaled sum.
    return clampToInt(static_cast<float>(plain(attribute)) * scale);
  }
  // A negative value becomes 0 before the cast; otherwise -1 would turn into a huge unsigned
  // number.
  unsigned int scaledUnsigned(const char* attribute) const {
    return static_cast<unsigned int>(std::max(0, scaled(attribute)));
  }

 private:
  xmlNodePtr node;
  // A reference: the string given to the constructor must outlive the reader.
  const std::string& fileName;
  float scale;
};

bool isElement(xmlNodePtr node, const char* name) { return XmlDocument::isElement(node, name); }

// Going through signed char gives the same code whether plain char is signed or not: byte 233
// becomes -23, so its glyph is looked up under the id -23.
int characterCode(char c) { return static_cast<int>(static_cast<signed char>(c)); }

}  // namespace

// Computed in long long because int and unsigned would mix to unsigned and wrap below zero.
// xadvance 12 with xoffset 2 moves the pen 10; 3 with 5 would be -2 and gives 0.
int Glyph::advance() const {
  long long value = static_cast<long long>(xadvance) - xoffset;
  return value < 0 ? 0 : (value > INT_MAX ? INT_MAX : static_cast<int>(value));
}

BMFont::BMFont() : size(0), base(0), scaleW(0), scaleH(0), lineHeight(0), page(nullptr) {}

// Gives back the hold that loadFont took with retain.
BMFont::~BMFont() {
  if (page) page->release();
}

bool BMFont::loadFont(const std::string& name) {
  std::string path = ResourcePaths::instance()->resolve(name + ".fnt", true);
  std::ifstream in;
  bool fileFound = fileExists(in, path);
  if (!fileFound) {
    // Logged before the assertion so that the path tried is on record when the program stops.
    Log::game("Font description not found: %s (%s)%s", (name + ".fnt").c_str(), path.c_str(),
              ContentWhere::suffix().c_str());
  }
  QUARVL_ASSERT(fileFound);
  // Every failure in readDescription returns before a field is changed, so after false the font
  // keeps its earlier glyphs and page.
  if (!readDescription(in, path, Game::instance()->screenScale)) return false;
  if (page) page->release();
  page = TextureManager::instance()->getTexture(name + ".png", false);
  page->retain();
  return true;
}

bool BMFont::readDescription(std::istream& in, const std::string& fileName, float screenScale) {
  // No tag of the description may span two lines: they are joined as they stand.
  std::string text;
  std::string line;
  while (std::getline(in, line)) {
    // getline removes only the line feed; a file with CR LF line ends leaves a carriage return to
    // drop here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
  }
  // libxml2 takes the length of a memory buffer as an int, so a longer text is turned away before
  // parsing.
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    Log::game("Font description %s is too large", fileName.c_str());
    return false;
  }
  // No network, no external DTD, no entities, the parser's size limits kept.
  XmlDocument document(text, fileName);
  xmlNodePtr root = document.root();
  // Tested before the missing root, so that a refused document is logged with its own reason and
  // not as malformed.
  if (document.isRefused()) {
    Log::game("Font description %s is refused: %s", fileName.c_str(), document.getError().c_str());
    return false;
  }
  if (!root) {
    std::string reason = document.isParsed() ? "no root element" : document.getError();
    Log::game("Font description %s is not well-formed XML: %s", fileName.c_str(), reason.c_str());
    return false;
  }
  if (!isElement(root, "font")) {
    Log::game("Font description %s is not a font: its root element is <%s>", fileName.c_str(),
              reinterpret_cast<const char*>(root->name));
    return false;
  }

  // The elements may come in any order, and unknown ones and the text nodes between tags are
  // passed over. Only lineHeight is scaled here; the other info and common values stay as written.
  for (xmlNodePtr node = root->children; node; node = node->next) {
    AttributeReader read(node, fileName, screenScale);
    if (isElement(node, "info")) {
      size = read.plain("size");
    } else if (isElement(node, "common")) {
      lineHeight = read.scaledUnsigned("lineHeight");
      base = read.plain("base");
      scaleW = read.plain("scaleW");
      scaleH = read.plain("scaleH");
    } else if (isElement(node, "chars")) {
      for (xmlNodePtr c = node->children; c; c = c->next) {
        if (!isElement(c, "char")) continue;
        AttributeReader attr(c, fileName, screenScale);
        // Without this test a missing id would read as 0 and overwrite the glyph of code 0.
        if (!attr.has("id")) {
          Log::game("Font description %s: a <char> has no \"id\"; it is skipped", fileName.c_str());
          continue;
        }
        // A repeated id reuses the entry and all seven fields are overwritten, so the last one
        // wins. Pointers held in byteGlyphs stay valid because the entry stays in place.
        Glyph& glyph = glyphs[attr.plain("id")];
        glyph.x = attr.scaledUnsigned("x");
        glyph.y = attr.scaledUnsigned("y");
        glyph.width = attr.scaledUnsigned("width");
        glyph.height = attr.scaledUnsigned("height");
        glyph.xoffset = attr.scaled("xoffset");
        glyph.yoffset = attr.scaled("yoffset");
        glyph.xadvance = attr.scaledUnsigned("xadvance");
      }
    }
  }
  return true;
}

const Glyph& BMFont::glyphOf(char c) {
  const Glyph*& known = byteGlyphs[static_cast<unsigned char>(c)];
  // An undefined character gets a blank entry of width 0 in the map, which callers skip; hasGlyph
  // answers true for that code from then on.
  if (!known) known = &glyphs[characterCode(c)];
  return *known;
}

// A line break is measured like other characters and starts no new line. Empty text still has the
// height of a line.
Vector2D BMFont::measureText(const std::string& text) {
  long long width = 0;
  for (char c : text) {
    const Glyph& glyph = glyphOf(c);
    if (glyph.width != 0) width += glyph.advance();
  }
  return Vector2D(static_cast<float>(width), static_cast<float>(lineHeight));
}

void BMFont::renderText(const std::string& text, const Vector2D& position, Color color) {
  render(text, position, Vector2D(1.0f, 1.0f), color, false);
}

void BMFont::renderTextWrapped(const std::string& text, const Vector2D& position,
                               const Vector2D& scale, Color color) {
  render(text, position, scale, color, true);
}

void BMFont::render(const std::string& text, const Vector2D& position, const Vector2D& scale,
                    Color color, bool lineBreaks) {
  TextureManager* batch = TextureManager::instance();
  float penX = 0.0f;
  float penY = 0.0f;
  unsigned int tallest = 0;
  for (char c : text) {
    if (lineBreaks && c == '\n') {
      penX = 0.0f;
      // tallest is not reset at a break: with a tallest glyph of 20 and scale.y 1.5, the pen goes
      // down 30. A break before the first character moves it by 0.
      penY += static_cast<float>(tallest) * scale.y;
    }
    // A line break is looked up too: a font may draw one.
    const Glyph& glyph = glyphOf(c);
    tallest = std::max(tallest, glyph.height);
    // Such a glyph has already counted towards tallest, but the pen stays where it is.
    if (glyph.width == 0 || !page) continue;
    // xoffset changes the width cut from the page, not the place of the quad: width 10 with
    // xoffset -3 cuts 7 pixels. The sum is signed and wide so that a negative result can be caught
    // and cut to 0.
    long long sourceWidth = static_cast<long long>(glyph.width) + glyph.xoffset;
    IntRect source(static_cast<int>(glyph.x), static_cast<int>(glyph.y),
                   sourceWidth < 0 ? 0 : clampToInt(static_cast<double>(sourceWidth)),
                   static_cast<int>(glyph.height));
    Vector2D at(position.x + penX, position.y + penY + static_cast<float>(glyph.yoffset));
    batch->batchDraw(page, at, source, color, 0.0f, Vector2D(0.0f, 0.0f), scale);
    penX += static_cast<float>(glyph.advance()) * scale.x;
  }
}
