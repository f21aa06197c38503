#pragma once

class Environment;
class GameObject;

// Arrows and bouncing objects are updated wherever they are. Beside and
// below the map they run into the solid cells the map reads there, but
// above it nothing stops them: one that has left the map by more than its
// own size is taken out of the level rather than flying on for ever.
bool hasLeftTheMap(const GameObject* object, const Environment* env);
