#pragma once

// The content scripts (tools/content/) lay every demo level out in 20 rows,
// the ground from row 17, and write it with this many rows of open sky
// above: a script's row r is the level's row r + DEMO_HEADROOM, and so are
// the places of its objects.
constexpr float DEMO_HEADROOM = 4.0f;
