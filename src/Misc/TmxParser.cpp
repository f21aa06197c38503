/*
 * Turns a TMX document into an Environment holding a Map and, for a level, into objects in the
 * repository. load clears the state of the previous file, joins the text, parses it and walks the
 * children of the root once, in document order. That order matters: loadTileSet creates the
 * environment and records the first ids and id ranges which loadLayer and loadLayerData then use
 * to check and shift cells. Failures found in the content go through fail, which keeps the message
 * and returns false, and load then deletes the unfinished environment.
 */
#include "Misc/TmxParser.h"

#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Core/Environment.h"
#include "Core/Map.h"
#include "Core/ObjectRepository.h"
#include "Graphics/FrameDescriptions.h"
#include "Graphics/Tileset.h"
#include "Misc/Assert.h"
#include "Misc/Base64.h"
#include "Misc/ContentWhere.h"
#include "Misc/Log.h"
#include "Misc/Utilities.h"
#include "Misc/XmlDocument.h"
#include "Misc/ZipUtils.h"
#include "Shell/Game.h"
#include "Shell/ResourcePaths.h"

namespace {

const char* const LAYER_NAMES[4] = {"tiles", "tiles2", "flags", "flags2"};
enum { TILES, TILES2, FLAGS, FLAGS2 };

bool named(const xmlNode* node, const char* name) { return XmlDocument::isElement(node, name); }

xmlNode* firstChild(xmlNode* node, const char* name) {
  for (xmlNode* child = node->children; child; child = child->next) {
    if (named(child, name)) return child;
  }
  return nullptr;
}

// present tells a missing attribute from one that is written but empty, a difference the callers
// use to choose between a value and its fallback.
std::string attribute(xmlNode* node, const char* name, bool* present = nullptr) {
  if (present) *present = XmlDocument::hasAttribute(node, name);
  return XmlDocument::attribute(node, name);
}

// The leading integer of the text, as atoi reads it, pinned to int's range.
int leadingInt(const std::string& text) {
  // Read as long long so that a number too large for int is pinned and not wrapped: "99999999999"
  // gives INT_MAX, which the size checks then refuse. Text without leading digits gives 0, and
  // "16.5" gives 16.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int intAttribute(xmlNode* node, const char* name, bool* present = nullptr) {
  return leadingInt(attribute(node, name, present));
}

// Every "property" child: name -> value; a property whose value is written
// as element text (Tiled does this for text over several lines) gives the text.
void readProperties(xmlNode* properties, PropertyMap& into) {
  for (xmlNode* property = properties->children; property; property = property->next) {
    if (!named(property, "property")) continue;
    bool hasName = false;
    bool hasValue = false;
    std::string name = attribute(property, "name", &hasName);
    if (!hasName) continue;
    std::string value = attribute(property, "value", &hasValue);
    // Only a missing attribute falls back to the element text; an attribute written as value=""
    // stays an empty value.
    if (!hasValue) {
      xmlChar* text = xmlNodeGetContent(property);
      if (text) {
        value = reinterpret_cast<const char*>(text);
        // xmlNodeGetContent returns an allocated copy, which belongs to the caller and has to go
        // back through xmlFree.
        xmlFree(text);
      }
    }
    // A later value replaces an earlier one of the same name. loadObject relies on this to let an
    // object's properties override the defaults of its group.
    into[name] = value;
  }
}

int layerIndexOf(const std::string& name) {
  for (int i = 0; i < 4; ++i) {
    if (name == LAYER_NAMES[i]) return i;
  }
  return -1;
}

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* pattern, ...) {
  char buffer[512];
  va_list args;
  va_start(args, pattern);
  // Messages longer than 511 characters are cut to fit, still with a terminating zero, so long
  // names in an error cannot overrun the buffer.
  std::vsnprintf(buffer, sizeof buffer, pattern, args);
  va_end(args);
  return buffer;
}

// Both limits are needed: 16384 x 16384 passes the side check but has 268435456 cells, far above
// the 4194304 allowed, while 16384 x 256 just fits. The int products of width and height further
// down depend on this check having passed.
bool sizeAllowed(int width, int height) {
  return width >= 1 && height >= 1 && width <= TmxParser::MAX_MAP_SIDE &&
         height <= TmxParser::MAX_MAP_SIDE &&
         static_cast<long long>(width) * height <= TmxParser::MAX_MAP_CELLS;
}

// Built from single bytes, so the result depends neither on the byte order of the machine nor on
// the alignment of p.
uint32_t littleEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The ids as cells (id - firstGid), and whether every id is 0 or in
// [first, first + span): one pass without branches, in vector code.
__attribute__((optimize("tree-vectorize"))) bool convertCells(const unsigned char* bytes,
                                                              int count, uint32_t first,
                                                              int64_t span, uint32_t firstGid,
                                                              int32_t* out) {
  // The unsigned difference gid - first tests both ends of the range at once. With first 101 and
  // span 50, last is 49: id 120 gives 19 and passes, while id 100 wraps to 4294967295 and fails. A
  // span of 2^32 makes last the largest value, so nothing is outside.
  const uint32_t last = static_cast<uint32_t>(std::min<int64_t>(span, UINT32_MAX + int64_t(1)) - 1);
  uint32_t outside = 0;
  for (int i = 0; i < count; ++i) {
    uint32_t gid;
    std::memcpy(&gid, bytes + static_cast<size_t>(i) * 4, sizeof gid);
    if (__BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__) gid = __builtin_bswap32(gid);
    outside |= static_cast<uint32_t>(gid != 0) & static_cast<uint32_t>(gid - first > last);
    out[i] = static_cast<int32_t>(gid - firstGid);
  }
  // An empty span would have wrapped last to a huge number and let every id pass, hence the
  // separate test. out has been filled completely even when the result is false, so its contents
  // count only on true.
  return span > 0 && outside == 0;
}

// A layer of cells as a layer of global ids 0 would decode.
int32_t* emptyLayer(int cells, int firstGid) {
  int32_t* layer = new int32_t[static_cast<size_t>(cells)];
  for (int i = 0; i < cells; ++i) layer[i] = -firstGid;
  return layer;
}

}  // namespace

TmxParser::TmxParser()
    : TmxParser(Game::instance()->contentScale, Game::instance()->screenScale) {}

TmxParser::TmxParser(float contentScale, float screenScale)
    : contentScale(contentScale), screenScale(screenScale), loadPictures(true), tileWidth(0),
      tileHeight(0), tilesFirstGid(0), flagsFirstGid(0), haveTileSet(false),
      haveFlagsTileSet(false), haveLayer{false, false, false, false} {}

void TmxParser::setScales(float content, float screen) {
  contentScale = content;
  screenScale = screen;
}

bool TmxParser::loadLevel(const std::string& name, ObjectRepository* repository,
                          Environment*& env, PropertyMap& properties) {
  // The pointer to the properties is also what marks the file as a level in load; loadEnvironment
  // passes null and gets a skyline.
  return load(name, repository, env, &properties);
}

bool TmxParser::loadEnvironment(const std::string& name, Environment*& env) {
  return load(name, nullptr, env, nullptr);
}

bool TmxParser::fail(const std::string& message) {
  // fileName is still empty when loadLayerData is called on a parser that has not loaded a file;
  // the message then stands without a prefix.
  error = fileName.empty() ? message : fileName + ": " + message;
  Log::game("TmxParser: %s", error.c_str());
  return false;
}

void TmxParser::addTileSetRange(int64_t firstGid, int64_t count) {
  int64_t end = count < 0 ? FLIP_BITS_START : firstGid + count;
  // Capping the end keeps ids with flip bits out of the range. A count of 0 gives a range that
  // holds no id, but its presence alone switches on the checking in gidAllowed.
  if (end > FLIP_BITS_START) end = FLIP_BITS_START;
  gidRanges.push_back(GidRange{firstGid, end});
}

bool TmxParser::gidAllowed(int64_t gid) const {
  if (gid == 0 || gidRanges.empty()) return true;
  for (const GidRange& range : gidRanges) {
    if (gid >= range.first && gid < range.end) return true;
  }
  return false;
}

const TmxParser::GidRange* TmxParser::rangeOf(int64_t gid) const {
  for (const GidRange& range : gidRanges) {
    if (gid >= range.first && gid < range.end) return &range;
  }
  return nullptr;
}

bool TmxParser::convertWithinOneRange(const unsigned char* bytes, int count, int firstGid,
                                      int32_t* out) const {
  // The tile set of the first cell that is not empty is tried for all.
  int64_t first = 0;
  // Without known ranges, first 0 and a span of 2^32 cover every 32-bit id, the same leniency that
  // gidAllowed shows.
  int64_t span = int64_t(1) << 32;
  if (!gidRanges.empty()) {
    int i = 0;
    while (i < count && littleEndian(bytes + static_cast<size_t>(i) * 4) == 0) ++i;
    // When all cells are empty any range would do, as id 0 is accepted apart from the range; the
    // front one is taken only to have a span.
    const GidRange* range = i < count ? rangeOf(littleEndian(bytes + static_cast<size_t>(i) * 4))
                                      : &gidRanges.front();
    // The first id found lies in no tile set. The caller's cell by cell loop then meets it again
    // and reports its position.
    if (!range) return false;
    first = range->first;
    span = range->end - range->first;
  }
  return convertCells(bytes, count, static_cast<uint32_t>(first), span, static_cast<uint32_t>(firstGid), out);
}

bool TmxParser::load(const std::string& name, ObjectRepository* repository, Environment*& env,
                     PropertyMap* properties) {
  // Everything kept per file is reset before the first possible failure, so a parser can be used
  // for one file after another and a caller never sees the old env, error or ranges.
  env = nullptr;
  error.clear();
  gidRanges.clear();
  fileName = name;
  size_t slash = name.find_last_of("/\\");
  // Tile pictures are named relative to the map: for "levels/a/b.tmx" the folder is "levels/a",
  // and loadTileSet puts it in front of the picture's source.
  folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
  haveTileSet = false;
  haveFlagsTileSet = false;
  for (bool& have : haveLayer) have = false;
  tilesFirstGid = 0;
  flagsFirstGid = 0;
  const bool level = properties != nullptr;
  FrameLayoutCache layouts;  // the level's objects share their sheets' descriptions

  std::string path = ResourcePaths::instance()->resolve(name);
  std::ifstream stream;
  bool fileFound = !path.empty() && fileExists(stream, path);
  if (!fileFound) Log::game("TmxParser: cannot open %s%s", name.c_str(), ContentWhere::suffix().c_str());
  QUARVL_ASSERT(fileFound);
  // The lines are joined as they stand, without their line ends (a carriage
  // return before one stays): no tag may span two lines unless its next
  // line starts with a blank, as every file the map editor writes does.
  stream.seekg(0, std::ios::end);
  std::streamoff length = stream.tellg();
  stream.seekg(0, std::ios::beg);
  // Checked before any memory is reserved for the text. tellg gives -1 when it fails, so the sign
  // has to be tested before the cast to an unsigned type.
  if (length < 0 || static_cast<unsigned long long>(length) > MAX_FILE_SIZE) {
    return fail(format("the file is larger than %zu bytes", MAX_FILE_SIZE));
  }
  std::string text;
  text.reserve(static_cast<size_t>(length));
  std::string line;
  while (std::getline(stream, line)) text += line;

  XmlDocument document(text, name);
  xmlNode* root = document.root();
  if (document.isRefused()) {
    Log::game("TmxParser: %s: %s", name.c_str(), document.getError().c_str());
    QUARVL_ASSERT(false);
  }
  if (!root || !named(root, "map")) {
    Log::game("TmxParser: %s is not a TMX map%s%s", name.c_str(), document.isParsed() ? "" : ": ",
              document.getError().c_str());
    QUARVL_ASSERT(false);
  }

  int width = intAttribute(root, "width");
  int height = intAttribute(root, "height");
  bool present = false;
  tileWidth = intAttribute(root, "tilewidth");
  // Both spellings are accepted, "tileHeight" first. The two sizes are only defaults here, as the
  // first "tiles" set with a picture may replace them.
  tileHeight = intAttribute(root, "tileHeight", &present);
  if (!present) tileHeight = intAttribute(root, "tileheight");
  bool ok = true;
  if (!sizeAllowed(width, height)) {
    ok = fail(format("a map of %d x %d cells is not supported (1 to %d a side, %d cells in all)",
                     width, height, MAX_MAP_SIDE, MAX_MAP_CELLS));
  }

  // ok ends the walk at the first failure, so error keeps the message of the element that caused
  // it. env is null until loadTileSet has accepted a "tiles" set, which is how the later branches
  // recognise a wrong order.
  for (xmlNode* child = root->children; ok && child; child = child->next) {
    if (named(child, "properties")) {
      if (level) readProperties(child, *properties);
    } else if (named(child, "tileset")) {
      ok = loadTileSet(child, env, width, height);
    } else if (named(child, "layer")) {
      ok = loadLayer(child, env, repository, level);
    } else if (named(child, "objectgroup") && level) {
      if (!env) {
        ok = fail("an object group comes before the \"tiles\" tile set");
      } else {
        loadObjectGroup(child, env, repository);
      }
    }
  }

  // These checks wait until the whole file has been walked, since absence cannot be known earlier.
  // Each one tests ok first, so only the first missing part is reported.
  if (ok && !env) ok = fail("there is no \"tiles\" tile set with a picture");
  if (ok && !haveLayer[TILES]) ok = fail("there is no \"tiles\" layer");
  if (ok && level && !haveFlagsTileSet) ok = fail("there is no \"flags\" tile set");
  if (ok && level && !haveLayer[FLAGS]) ok = fail("there is no \"flags\" layer");
  if (!ok) {
    // Only the environment is undone here. Objects already created in the repository and
    // properties already read stay with the caller. env may still be null, which delete accepts.
    delete env;
    env = nullptr;
    return false;
  }
  if (level) {
    // The second layers are optional: without them nothing changes when an
    // object copies them over the first.
    Map* map = env->getMap();
    int cells = width * height;
    // Each filler takes the first id of its own tile set, so its cells have the same value as
    // empty cells decoded from a file: -1 for a first id of 1.
    if (!haveLayer[TILES2]) map->setTiles2(emptyLayer(cells, tilesFirstGid));
    if (!haveLayer[FLAGS2]) map->setFlags2Array(emptyLayer(cells, flagsFirstGid));
  }
  return true;
}

bool TmxParser::loadTileSet(xmlNode* node, Environment*& env, int mapWidth, int mapHeight) {
  std::string setName = attribute(node, "name");
  bool present = false;
  std::string external = attribute(node, "source", &present);
  if (present) {
    return fail(format("the tile set \"%s\" is kept in its own file; only tile sets written "
                       "inside the map are read",
                       external.c_str()));
  }
  int firstGid = intAttribute(node, "firstgid", &present);
  // An id with flip bits cannot start a tile set. The bound also keeps later sums of first id and
  // count small, as they are made in 64 bits.
  if (firstGid < 0 || firstGid >= FLIP_BITS_START) {
    return fail(format("tile set \"%s\" has the first id %d", setName.c_str(), firstGid));
  }
  int count = intAttribute(node, "tilecount", &present);
  // -1 stands for an unknown count from here on and leaves the id range open up to the flip bits.
  if (!present || count < 0) count = -1;

  if (setName == "flags") {
    flagsFirstGid = firstGid;
    haveFlagsTileSet = true;
    addTileSetRange(firstGid, count);
    return true;
  }
  if (setName != "tiles") {
    // Other tile sets are not drawn from, but their ids must be known, or the layers that use them
    // would be refused.
    addTileSetRange(firstGid, count);
    return true;
  }
  xmlNode* image = firstChild(node, "image");
  if (!image) return true;  // the next "tiles" set counts as the first
  std::string source = attribute(image, "source");
  std::string picture = folder.empty() ? source : folder + "/" + source;
  if (!ResourcePaths::isContainedName(source) || !ResourcePaths::isContainedName(picture)) {
    return fail(format("the tile picture \"%s\" lies outside the content folder", source.c_str()));
  }

  // A missing or unreadable picture names the map and the tile set that ask
  // for it (and what asked for the map, a level for its skyline).
  std::string outer = ContentWhere::current();
  ContentWhere where(format("%s, tile set \"%s\"", fileName.c_str(), setName.c_str()) +
                     (outer.empty() ? std::string() : ", for " + outer));
  // haveTileSet guarantees that gidRanges is not empty and that its front is the "tiles" range,
  // because the first such set inserted it there.
  if (haveTileSet) {
    // A further picture: its tiles follow those before it.
    GidRange& tiles = gidRanges.front();
    if (env->getTileset()) {
      int before = env->getTileset()->getTileCount();
      env->getTileset()->addImage(picture);
      // An unchanged count means that the picture added no whole tile.
      if (env->getTileset()->getTileCount() == before) return failPictureTooSmall(picture);
      // With pictures the end follows from the tiles really cut, not from "tilecount": a first id
      // of 1 with 100 tiles and then 50 more ends at 151.
      tiles.end = tilesFirstGid + env->getTileset()->getTileCount();
      return true;
    }
    // Without pictures the declared counts are all there is to add up, and one unknown count opens
    // the range to its limit.
    tiles.end = count < 0 ? FLIP_BITS_START : std::min(tiles.end + count, FLIP_BITS_START);
    return true;
  }

  tilesFirstGid = firstGid;
  // The set's own tile size wins over that of the map, each dimension for itself, and only when it
  // is present.
  int value = intAttribute(node, "tilewidth", &present);
  if (present) tileWidth = value;
  value = intAttribute(node, "tileheight", &present);
  if (present) tileHeight = value;
  if (tileWidth < 1 || tileHeight < 1 || tileWidth > MAX_TILE_SIZE || tileHeight > MAX_TILE_SIZE) {
    return fail(format("tiles of %d x %d pixels are not supported (1 to %d)", tileWidth,
                       tileHeight, MAX_TILE_SIZE));
  }
  float scale = contentScale * screenScale;
  // Tile sizes are stored in the file's pixels and scaled to whole screen pixels here: 32 with a
  // content scale of 0.5 and a screen scale of 1 gives 16.
  int pixelWidth = truncateToInt(static_cast<float>(tileWidth) * scale);
  int pixelHeight = truncateToInt(static_cast<float>(tileHeight) * scale);
  // loadObject divides by the environment's tile size, so a size scaled down to 0 must not get
  // through.
  if (pixelWidth < 1 || pixelHeight < 1) {
    return fail(format("tiles of %d x %d pixels come out below one screen pixel", tileWidth,
                       tileHeight));
  }

  // Allocated only after the checks that need no picture, so their early returns have nothing to
  // release.
  Map* map = new Map(mapWidth, mapHeight);
  int64_t tileCount = count;
  if (loadPictures) {
    Tileset* tileset = new Tileset(picture, pixelWidth, pixelHeight);
    tileCount = tileset->getTileCount();
    env = new Environment(tileset, map);
    // env is already set at this point, which lets load delete it when this failure is returned.
    if (tileCount == 0) return failPictureTooSmall(picture);
  }
  if (!env) env = new Environment(map, pixelWidth, pixelHeight);
  haveTileSet = true;
  // The tiles range goes first: further pictures extend it.
  int64_t end = tileCount < 0 ? FLIP_BITS_START : firstGid + tileCount;
  // The front position matters when a "flags" or other set came earlier in the file and has
  // already appended its range.
  gidRanges.insert(gidRanges.begin(), GidRange{firstGid, end});
  return true;
}

bool TmxParser::failPictureTooSmall(const std::string& picture) {
  return fail(format("the tile picture \"%s\" is smaller than one tile of %d x %d pixels",
                     picture.c_str(), tileWidth, tileHeight));
}

bool TmxParser::loadLayer(xmlNode* node, Environment* env, ObjectRepository* repository,
                          bool level) {
  std::string layerName = attribute(node, "name");
  int which = layerIndexOf(layerName);
  // Layers with other names are skipped without an error, and a skyline ignores all but "tiles",
  // even when the others could not be decoded.
  if (which < 0 || (!level && which != TILES)) return true;
  if (!env) {
    return fail(format("the \"%s\" layer comes before the \"tiles\" tile set", layerName.c_str()));
  }
  bool flags = which == FLAGS || which == FLAGS2;
  if (flags && !haveFlagsTileSet) {
    return fail(format("the \"%s\" layer comes before the \"flags\" tile set", layerName.c_str()));
  }
  int32_t* cells = nullptr;
  int width = 0;
  int height = 0;
  // The first id to subtract depends on the kind of layer, which is why the tile set must have
  // been read before: a flags cell with id 103 and first id 101 becomes 2.
  if (!loadLayerData(node, cells, width, height, flags ? flagsFirstGid : tilesFirstGid)) {
    return false;
  }
  Map* map = env->getMap();
  if (width != map->getWidth() || height != map->getHeight()) {
    // The array still belongs to this method, as no setter of the map has received it yet.
    delete[] cells;
    return fail(format("the \"%s\" layer has %d x %d cells, the map %d x %d", layerName.c_str(),
                       width, height, map->getWidth(), map->getHeight()));
  }
  haveLayer[which] = true;
  switch (which) {
    case TILES:
      map->setTiles(cells);
      // Objects of the groups before this layer are drawn under the tiles.
      env->setLayerIndex(repository ? repository->getCount() : 0);
      break;
    case TILES2:
      map->setTiles2(cells);
      break;
    case FLAGS:
      map->setFlagsArray(cells);
      break;
    default:
      map->setFlags2Array(cells);
      break;
  }
  return true;
}

bool TmxParser::loadLayerData(xmlNode* layer, int32_t*& cells, int& width, int& height,
                              int firstGid) {
  cells = nullptr;
  std::string layerName = attribute(layer, "name");
  const char* label = layerName.c_str();
  width = intAttribute(layer, "width");
  height = intAttribute(layer, "height");
  if (!sizeAllowed(width, height)) {
    return fail(format("the \"%s\" layer has %d x %d cells", label, width, height));
  }
  xmlNode* data = firstChild(layer, "data");
  if (!data) return fail(format("the \"%s\" layer has no data", label));
  std::string encoding = attribute(data, "encoding");
  std::string compression = attribute(data, "compression");
  if (encoding != "base64") {
    return fail(format("the \"%s\" layer is encoded as \"%s\"; only base64 is read", label,
                       encoding.empty() ? "xml" : encoding.c_str()));
  }
  std::string text;
  for (xmlNode* child = data->children; child; child = child->next) {
    // A child element inside the data means that the cells are not one plain block of text, so
    // nothing is decoded from it.
    if (child->type == XML_ELEMENT_NODE) {
      return fail(format("the \"%s\" layer is stored in chunks (an infinite map)", label));
    }
    // The parser may deliver the text in several nodes, with comments between them; the text and
    // CDATA parts are joined in order and the rest is passed over.
    if (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE) continue;
    // Taken whole: the decoder passes over the line breaks and blanks.
    if (child->content) text += reinterpret_cast<const char*>(child->content);
  }

  // Four bytes for each cell: 100 x 50 cells need 20000. sizeAllowed has limited the sides, so the
  // product cannot overflow.
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  unsigned char* decoded = nullptr;
  size_t length = Base64Utils(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                              &decoded);
  if (!decoded) return fail(format("the \"%s\" layer's data is not base64", label));
  if (compression == "gzip" || compression == "zlib") {
    unsigned char* inflated = nullptr;
    size_t inflatedLength = ZipUtils::inflateMemory(decoded, length, &inflated, expected);
    // The compressed bytes are released before the result is looked at, so success and failure
    // both leave just one buffer to care for. These buffers go through std::free, the cell arrays
    // through delete[].
    std::free(decoded);
    if (!inflated) return fail(format("the \"%s\" layer's data cannot be inflated", label));
    decoded = inflated;
    length = inflatedLength;
  } else if (!compression.empty()) {
    std::free(decoded);
    return fail(format("the \"%s\" layer is compressed as \"%s\"; only gzip and zlib are read",
                       label, compression.c_str()));
  }
  // The conversions below read four bytes for every cell without checking the length again, so an
  // exact match is their precondition.
  if (length != expected) {
    std::free(decoded);
    return fail(format("the \"%s\" layer holds %zu bytes of cells, %d x %d cells need %zu", label,
                       length, width, height, expected));
  }

  const int count = width * height;
  int32_t* layerCells = new int32_t[static_cast<size_t>(count)];
  // The fast way, for a layer whose ids all lie in one tile set. If it gives up, the loop below
  // starts again from the first cell and overwrites what it wrote.
  if (convertWithinOneRange(decoded, count, firstGid, layerCells)) {
    std::free(decoded);
    cells = layerCells;
    return true;
  }
  // Empty cells, and the range of the last id found in a tile set: a layer's
  // cells nearly always come from the same set. Without tile sets every id passes.
  int64_t knownFirst = 0;
  // With tile sets the known range starts as [0, 1), which holds only the empty id, so the first
  // real id is looked up. Without them the range has no practical end and the lookup is never
  // reached.
  int64_t knownEnd = gidRanges.empty() ? INT64_MAX : 1;
  for (int i = 0; i < count; ++i) {
    int64_t gid = littleEndian(decoded + static_cast<size_t>(i) * 4);
    if (gid == 0 || (gid >= knownFirst && gid < knownEnd)) {
      // The subtraction is made in 64 bits and then cut to 32: with a first id of 1, id 5 becomes
      // 4 and id 0 becomes -1.
      layerCells[i] = static_cast<int32_t>(static_cast<uint32_t>(gid - firstGid));
      continue;
    }
    // The position in the message is worked out from the running index: cell 205 of a layer 100
    // wide is (5, 2).
    if (!gidAllowed(gid)) {
      std::free(decoded);
      delete[] layerCells;
      return fail(format("the \"%s\" layer's cell (%d, %d) holds the id %lld, outside every tile "
                         "set%s",
                         label, i % width, i / width, static_cast<long long>(gid),
                         gid >= FLIP_BITS_START ? " (flipped tiles are not supported)" : ""));
    }
    if (const GidRange* range = rangeOf(gid)) {
      knownFirst = range->first;
      knownEnd = range->end;
    }
    // Ids with flip bits (only without known tile sets) wrap as the format's
    // 32-bit values do: a horizontal flip reads negative, an empty cell.
    layerCells[i] = static_cast<int32_t>(static_cast<uint32_t>(gid - firstGid));
  }
  std::free(decoded);
  cells = layerCells;
  return true;
}

void TmxParser::loadObjectGroup(xmlNode* group, Environment* env, ObjectRepository* repository) {
  PropertyMap defaults;
  for (xmlNode* child = group->children; child; child = child->next) {
    if (named(child, "properties")) {
      // Defaults are gathered as the group is walked, so they reach only the objects that stand
      // after them in the file.
      readProperties(child, defaults);
    } else if (named(child, "object")) {
      loadObject(child, env, repository, defaults);
    }
  }
  // Runs once for each group, before load goes on to the next element, so it precedes the getCount
  // call with which a later "tiles" layer sets its layer index.
  if (repository) repository->commit();
}

void TmxParser::loadObject(xmlNode* object, Environment* env, ObjectRepository* repository,
                           const PropertyMap& defaults) {
  float scale = contentScale * screenScale;
  float tw = static_cast<float>(env->getTileWidth());
  float th = static_cast<float>(env->getTileHeight());
  // Coordinates are read as whole numbers, so a fraction in the file is dropped before scaling.
  int x = truncateToInt(static_cast<float>(intAttribute(object, "x")) * scale);
  int y = truncateToInt(static_cast<float>(intAttribute(object, "y")) * scale);
  int w = truncateToInt(static_cast<float>(intAttribute(object, "width")) * scale);
  int h = truncateToInt(static_cast<float>(intAttribute(object, "height")) * scale);
  // Pixels become tile units here, and the position handed on is the centre, not the corner: at
  // scale 1 with tiles of 32 pixels, x 64 and width 32 give corner 2, size 1 and centre 2.5.
  Vector2D corner(static_cast<float>(x) / tw, static_cast<float>(y) / th);
  Vector2D size(static_cast<float>(w) / tw, static_cast<float>(h) / th);
  Vector2D position = corner + size * 0.5f;

  // Works on a copy, so what one object overrides does not leak into the next one of the group.
  PropertyMap properties = defaults;
  for (xmlNode* child = object->children; child; child = child->next) {
    if (named(child, "properties")) readProperties(child, properties);
  }
  // What the object asks for and is missing names the level and the object.
  std::string name = attribute(object, "name");
  std::string type = attribute(object, "type");
  auto typeProperty = properties.find("type");
  // type serves only the text of the log context. The repository gets the properties alone, so an
  // object's "type" attribute does not reach it by this way.
  if (type.empty() && typeProperty != properties.end()) type = typeProperty->second;
  ContentWhere where(format("%s, object %s%s%s%s%s", fileName.c_str(),
                            attribute(object, "id").c_str(), name.empty() ? "" : " \"",
                            name.c_str(), name.empty() ? "" : "\"",
                            type.empty() ? "" : (" of type " + type).c_str()));
  if (repository) repository->createObject(position, size, properties);
}
