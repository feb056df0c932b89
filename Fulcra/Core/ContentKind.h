#pragma once

#include <cstdint>

// What a content file holds. Each kind has a size bound, far above what a file of its
// kind needs, so that a planted file of gigabytes is refused by name before any of it is
// read instead of taking the machine's memory and minutes of the start-up.
enum class EContentKind {
  Script,    // Lua
  Document,  // XML documents, phrase dictionaries, gcfg and material text
  Picture,   // textures, font pages, logos and masks
  Sound,     // sounds read whole and music streamed
  Buffer,    // buffer resources: layouts and masks as they are stored
  Model,     // meshes, animations, splines, scenes, collision trees, graphs, compiled assets
  Font,      // glyph tables
  Effect,    // compiled shader effects
  Archive,   // an archive's file table
  Count      // of the kinds: each has its row in the table of bounds
};

struct SContentBound {
  const char* m_szName;  // of the kind's files, plural
  uint64_t m_nBytes;
};

const SContentBound& GetContentBound(EContentKind kind);
