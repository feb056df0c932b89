#pragma once

// Compiled effects: ready-made Direct3D 9 programs in named techniques of passes, each pass a
// vertex and a pixel program with their constant tables and the samplers the pixel program
// reads. The materials look their parameters up by name once and set them for every draw.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Fulcra/Core/CMemWatch.h"

struct Matrix4;
struct TextureRecord;
class CResource;

struct SFxConstant {
  std::string m_szName;
  uint32_t m_nRegister;
  uint32_t m_nSecond;
  std::vector<uint8_t> m_Data;  // the default value
};

struct SFxProgram {
  bool m_bVertex = false;
  bool m_bHasCode = false;
  std::vector<uint8_t> m_Code;     // read from the file; handed to the shader resource
  CResource* m_pShader = nullptr;  // none without code, and for pixel programs on devices below 2.0
  // Lookups search the third table; the first two are kept as read.
  std::array<std::vector<SFxConstant>, 3> m_aTables;
};

struct SFxSampler {
  std::string m_szName;
  uint32_t m_nRegister;
};

struct SFxPass {
  // Read from version 1.01 files and kept; nothing applies them.
  std::vector<std::array<uint32_t, 2>> m_Pairs;
  std::array<std::vector<std::array<uint32_t, 3>>, 2> m_aTriples;
  SFxProgram m_Vertex;
  SFxProgram m_Pixel;
  std::vector<SFxSampler> m_Samplers;
};

struct SFxTechnique {
  std::string m_szName;
  std::vector<SFxPass> m_Passes;
};

class CCompiledFx : public CMemWatch {
 public:
  // Deletes the programs' shader resources.
  ~CCompiledFx() override;

  // Reads the ".fxc" file at the path into the effect and makes its shaders; a missing file
  // is fatal.
  static CCompiledFx* Load(const char* path, CCompiledFx* effect);
  // Reads an effect file's bytes; damaged files are fatal, naming the path. Makes no shaders.
  void Read(const uint8_t* data, size_t size, const char* path);

  // The technique named "VS_Only", or none.
  const SFxTechnique* FindTechnique() const;
  // The first pass of the first technique, or none.
  const SFxPass* GetFirstPass() const;
  static const SFxConstant* FindVertexConstant(const SFxPass& pass, const char* name);
  static const SFxConstant* FindPixelConstant(const SFxPass& pass, const char* name);
  static const SFxSampler* FindSampler(const SFxPass& pass, const char* name);

  // Sets the pass's vertex shader and its pixel shader (none when the pixel program has none).
  static void ApplyPass(const SFxPass& pass);
  // Each setter leaves an entry that the effect lacks (none) unset.
  static void SetVertexMatrix(const SFxConstant* entry, const Matrix4& matrix);
  // count matrices, four registers each, from the entry's register on.
  static void SetVertexMatrices(const SFxConstant* entry, const Matrix4* matrices, uint32_t count);
  static void SetVertexVector(const SFxConstant* entry, const float (&values)[4]);
  // One pixel register holding the value in all four components.
  static void SetPixelScalar(const SFxConstant* entry, float value);
  // Binds the texture (following its redirect; none unbinds) to the sampler's register.
  static void SetSamplerTexture(const SFxSampler* sampler, TextureRecord* texture);

  uint32_t m_nRefCount = 1;
  std::vector<SFxTechnique> m_Techniques;

 private:
  void CreateShaders();
};
