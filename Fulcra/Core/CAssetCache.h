#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Math/Vector4.h"

struct SVFSFile;

// Precompiled forms of assets: before loading an asset, a loader opens its cache file
// ("CACHE___\" + the mangled asset name + ".che") through the file system and reads
// from it when it exists, else loads the source. Opens nest (a model loading its
// textures); every Open is paired with one Close. Reads are little-endian and must
// fill: a cache file that ends early is fatal.
class CAssetCache : public CMemWatch {
 public:
  static const int kMaxDepth = 10;

  CAssetCache() { Init(); }

  static CAssetCache* Get() { return s_pInstance; }
  static void SetGlobal(CAssetCache* cache) { s_pInstance = cache; }
  // Every character but '0'..'9', 'A'..'Z', 'a'..'z' becomes '_'.
  static void MakeFileName(const char* assetName, char (&fileName)[512]);

  void Init();
  void Open(const char* assetName);
  void Close();
  // True when the innermost open found a cache file to read.
  bool HasEntry() const { return !m_bDisabled && m_nTop >= 0 && m_apFiles[m_nTop]; }
  bool IsDisabled() const { return m_bDisabled; }
  void SetDisabled(bool disabled) { m_bDisabled = disabled; }
  int GetTop() const { return m_nTop; }

  // A u16 length, then the string; keeps at most maximum - 1 characters and moves past
  // the rest.
  void ReadString(char* destination, uint32_t maximum);
  std::unique_ptr<char[]> ReadStringAlloc();
  void ReadBytes(uint32_t count, void* destination);
  // Bytes of a size read from the entry: trusted only as far as the entry's bytes go, they
  // are read a block at a time, so a false size ends the read at the entry's end instead of
  // allocating for it.
  std::vector<uint8_t> ReadByteArray(uint64_t size);
  uint32_t ReadU32();
  float ReadF32();
  // x, y and z; w is 0.
  Vector4 ReadVector3();

 private:
  uint16_t ReadU16();

  static inline CAssetCache* s_pInstance = nullptr;

  SVFSFile* m_apFiles[kMaxDepth];
  int m_nTop;
  bool m_bDisabled;
};

// The cache entry of one asset for as long as it lives: opened by the engine's cache (when
// there is one) and closed again, also when a fatal error unwinds past it.
class CAssetCacheEntry {
 public:
  explicit CAssetCacheEntry(const char* assetName) : m_pCache(CAssetCache::Get()) {
    if (m_pCache) m_pCache->Open(assetName);
  }
  ~CAssetCacheEntry() {
    if (m_pCache) m_pCache->Close();
  }
  CAssetCacheEntry(const CAssetCacheEntry&) = delete;
  CAssetCacheEntry& operator=(const CAssetCacheEntry&) = delete;

  // True when the asset is read from the cache.
  bool HasEntry() const { return m_pCache && m_pCache->HasEntry(); }

 private:
  CAssetCache* m_pCache;
};
