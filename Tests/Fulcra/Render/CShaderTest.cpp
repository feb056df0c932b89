/*
 * Checks how loaded materials read the fields of a material file into their body, and how the
 * static and skinned classes lay out, finish and free geometry. The fixture loads each material
 * through CMaterialContent, keeps every returned CShader in m_Loaded and releases them all in
 * TearDown before checking that no device resources remain. Geometry tests go through
 * CreateGeometry, one SetGeometryData per vertex, FinishGeometry and FreeGeometry. They read bytes
 * at fixed offsets of each vertex layout, from m_pVertices before finishing or from the locked
 * vertex buffer after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <memory>

#include "Fulcra/Program/EngineDisplay.h"
#include "Fulcra/Render/CResource.h"
#include "Fulcra/Render/CResource_VertexBuffer.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CShaderSkin.h"
#include "Fulcra/Render/CShaderStatic.h"
#include "Fulcra/Render/CShader_Texture1ProjDX.h"
#include "Fulcra/Render/ModelVertex.h"
#include "Support/MaterialContent.h"

using namespace Platform::Gfx;

namespace {

class CShaderTest : public ::testing::Test {
 protected:
  // Materials are released before the content that owns the manager is destroyed.
  void TearDown() override {
    for (CShader* shader : m_Loaded) Manager().ReleaseMaterial(shader);
    m_pContent.reset();
    EXPECT_EQ(GetDeviceResourceCount(), 0u);
  }

  CShaderManager& Manager() { return m_pContent->Shaders(); }

  // Each load is recorded, so each reference taken here is released exactly once in TearDown.
  CShader* Load(const char* name, const SMatFile& file) {
    m_pContent->AddMaterial(name, file);
    m_Loaded.push_back(Manager().LoadMaterial(name));
    return m_Loaded.back();
  }

  CShader* LoadText(const char* name, const std::string& text) {
    m_pContent->AddMaterialText(name, text);
    m_Loaded.push_back(Manager().LoadMaterial(name));
    return m_Loaded.back();
  }

  template <class TShader>
  static const SMaterialBody& Body(CShader* shader) {
    // TShader must be a class the material really is, since dynamic_cast yields null otherwise.
    return dynamic_cast<TShader*>(shader)->GetBody();
  }

  std::unique_ptr<CMaterialContent> m_pContent = std::make_unique<CMaterialContent>();
  std::vector<CShader*> m_Loaded;
};

using CShaderDeathTest = CShaderTest;

// The vertex sits at w 1 with a colour whose alpha byte is 0x40 and its full weight on the first
// bone; the other bone slots stay zero from the value-initialisation.
SModelVertex Vertex(float x, float y, float z, float u = 0, float v = 0) {
  SModelVertex vertex = {};
  vertex.m_Position = {x, y, z, 1};
  vertex.m_fU = u;
  vertex.m_fV = v;
  vertex.m_nColor = 0x40FF8000;
  vertex.m_afWeights[0] = 1;
  return vertex;
}

// ~0u comes back when the body has no state of that type, and no expected value equals it.
uint32_t SamplerState(const SMaterialBody& body, SamplerStateType type) {
  for (const auto& state : body.m_aSamplerStates) {
    if (state.m_eType == type) return state.m_nValue;
  }
  return ~0u;
}

template <class T>
T At(const SShaderGeometry* geometry, uint32_t vertex, uint32_t vertexSize, uint32_t offset) {
  T value;
  // Copies sizeof(T) bytes starting at vertex * vertexSize + offset of the raw vertex array;
  // memcpy avoids unaligned reads. It is valid only before FinishGeometry, which clears
  // m_pVertices.
  memcpy(&value, geometry->m_pVertices + vertex * vertexSize + offset, sizeof(T));
  return value;
}

}  // namespace

TEST_F(CShaderTest, TheAddressLinesFirstLetterNamesTheMode) {
  struct Case {
    const char* u;
    const char* v;
    uint32_t addressU;
    uint32_t addressV;
  };
  // Only the first letter counts, in either case: c for clamp, m for mirror, b for border.
  // Anything else, an empty line included, gives wrap, and "xClamp" shows the letter has to come
  // first.
  const Case kCases[] = {{"Clamp", "mirror", TADDRESS_CLAMP, TADDRESS_MIRROR},
                         {"border", "Border", TADDRESS_BORDER, TADDRESS_BORDER},
                         {"Wrap", "Other", TADDRESS_WRAP, TADDRESS_WRAP},
                         {"", "xClamp", TADDRESS_WRAP, TADDRESS_WRAP}};
  int index = 0;
  for (const Case& c : kCases) {
    SMatFile file = CMaterialContent::Material("Texture1", "White.MPT");
    file.addressU = c.u;
    file.addressV = c.v;
    // Each case needs its own name, or the loads would share the first material.
    const std::string name = "Address" + std::to_string(index++);
    const SMaterialBody& body = Body<CShaderStatic>(Load(name.c_str(), file));
    EXPECT_EQ(SamplerState(body, SAMP_ADDRESSU), c.addressU) << c.u;
    EXPECT_EQ(SamplerState(body, SAMP_ADDRESSV), c.addressV) << c.v;
  }
}

// Version 1.00 bodies have no word after the texture; 1.01 bodies have one, which changes
// nothing.
TEST_F(CShaderTest, BothBodyVersionsReadTheSame) {
  // 1.2 is neither of the two body versions and must read the same.
  for (const char* version : {"1.00", "1.01", "1.2"}) {
    SMatFile file = CMaterialContent::Material("Texture1", "White.MPT");
    file.version = version;
    file.addressU = "Mirror";
    // A filter of 0 gives point minification and magnification and no mip filtering.
    file.filter = 0;
    // The three transformU values land in elements 0 to 2; element 4 keeps its default of 1.
    file.transformU = {0.5f, 0.25f, 2};
    const SMaterialBody& body = Body<CShaderStatic>(Load((std::string("Version") + version).c_str(), file));
    EXPECT_STREQ(body.m_szTexture, "White.MPT") << version;
    EXPECT_NE(body.m_pDiffuse, nullptr);
    EXPECT_EQ(SamplerState(body, SAMP_ADDRESSU), TADDRESS_MIRROR) << version;
    EXPECT_EQ(SamplerState(body, SAMP_MINFILTER), TEXF_POINT);
    EXPECT_EQ(SamplerState(body, SAMP_MAGFILTER), TEXF_POINT);
    EXPECT_EQ(SamplerState(body, SAMP_MIPFILTER), TEXF_NONE);
    EXPECT_EQ(body.m_afTransform[0], 0.5f);
    EXPECT_EQ(body.m_afTransform[1], 0.25f);
    EXPECT_EQ(body.m_afTransform[2], 2.0f);
    EXPECT_EQ(body.m_afTransform[4], 1.0f);
  }
}

TEST_F(CShaderTest, AFilterFlagFiltersLinearly) {
  // The default material file sets the filter flag, so all three filters come out linear.
  const SMaterialBody& body = Body<CShaderStatic>(Load("Smooth", CMaterialContent::Material("Texture1", "White.MPT")));
  for (SamplerStateType type : {SAMP_MINFILTER, SAMP_MAGFILTER, SAMP_MIPFILTER}) {
    EXPECT_EQ(SamplerState(body, type), TEXF_LINEAR);
  }
}

TEST_F(CShaderTest, TheEnvironmentBodyAddsItsTextureAndAClampedBlend) {
  m_pContent->AddSolidTexture("Sky.MPT", 0x0000FFFF);
  // The blend is clamped into 0 to 1: 1.5 is kept as 1 and -2 as 0.
  for (const auto& [blend, kept] : {std::pair{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}}) {
    SMatFile file = CMaterialContent::Material("EnvMapSkin", "White.MPT");
    file.environmentTexture = "Sky.MPT";
    file.environmentBlend = blend;
    const SMaterialBody& body = Body<CShaderSkin>(Load(("Chrome" + std::to_string(blend)).c_str(), file));
    EXPECT_STREQ(body.m_szEnvironmentTexture, "Sky.MPT");
    EXPECT_NE(body.m_pEnvironment, nullptr);
    EXPECT_NE(body.m_pEnvironment, body.m_pDiffuse);
    EXPECT_EQ(body.m_fEnvironmentBlend, kept) << blend;
  }
}

TEST_F(CShaderDeathTest, ATextureNameOutsideTheContentIsFatal) {
  // A parent step, a leading backslash and a drive prefix are each refused; the same material name
  // is rewritten for each case, and each load dies in its own child process.
  for (const char* name : {"../White.MPT", "\\White.MPT", "C:White.MPT"}) {
    m_pContent->AddMaterial("Escape", CMaterialContent::Material("Texture1", name));
    EXPECT_EXIT(Manager().LoadMaterial("Escape"), testing::ExitedWithCode(1), "Escape: bad texture name") << name;
  }
}

// The static layout takes u and v through the transform; the skinned layout keeps them.
TEST_F(CShaderTest, TheTextureTransformAppliesToStaticGeometryOnly) {
  SMatFile file = CMaterialContent::Material("Texture1", "White.MPT");
  // The transform sets u from v and v from u, so the input (0.25, 0.75) comes out as (0.75, 0.25)
  // for the static layouts, while the skinned layout keeps it as given.
  file.transformU = {0, 1, 0};
  file.transformV = {1, 0, 0};
  struct Case {
    const char* type;
    uint32_t vertexSize;
    uint32_t uvOffset;
    float u;
    float v;
  };
  // Vertex size and u offset per layout: 28 and 12 for Texture1, 24 and 16 for TexProj, 36 and 12
  // for Texture1Skin.
  const Case kCases[] = {
      {"Texture1", 28, 12, 0.75f, 0.25f}, {"TexProj", 24, 16, 0.75f, 0.25f}, {"Texture1Skin", 36, 12, 0.25f, 0.75f}};
  for (const Case& c : kCases) {
    file.type = c.type;
    CShader* shader = Load(c.type, file);
    // Kind 2 is the triangle list, as the six-vertex case in
    // StaticGeometryGetsTheNormalsOfItsTriangles shows.
    SShaderGeometry* geometry = shader->CreateGeometry(3, 2);
    shader->SetGeometryData(geometry, Vertex(0, 0, 0, 0.25f, 0.75f));
    EXPECT_EQ(At<float>(geometry, 0, c.vertexSize, c.uvOffset), c.u) << c.type;
    EXPECT_EQ(At<float>(geometry, 0, c.vertexSize, c.uvOffset + 4), c.v) << c.type;
    shader->FreeGeometry(geometry);
  }
}

TEST_F(CShaderTest, VerticesTakeTheirLayout) {
  CShader* flat = Load("Flat", CMaterialContent::Material("Texture1", "White.MPT"));
  CShader* skin = Load("Skin", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  SModelVertex vertex = Vertex(1, 2, 3);
  vertex.m_Normal = {0, -1, 1, 0};
  vertex.m_afWeights[0] = 0.5f, vertex.m_afWeights[1] = 0.25f, vertex.m_afWeights[2] = 2.0f;
  vertex.m_anBones[0] = 3, vertex.m_anBones[1] = 58;
  SShaderGeometry* flatGeometry = flat->CreateGeometry(1, 2);
  flat->SetGeometryData(flatGeometry, vertex);
  // z sits at offset 8 of the static vertex.
  EXPECT_EQ(At<float>(flatGeometry, 0, 28, 8), 3.0f);
  EXPECT_EQ(At<uint32_t>(flatGeometry, 0, 28, 20), 0xFFFF8000u) << "alpha forced to 255";
  SShaderGeometry* skinGeometry = skin->CreateGeometry(1, 2);
  skin->SetGeometryData(skinGeometry, vertex);
  EXPECT_EQ(At<uint32_t>(skinGeometry, 0, 36, 20), 0x40FF8000u);
  // Normal components from -1 to 1 become bytes from 0 to 255 with 0 at 127, packed x first into
  // the low byte, so x 0, y -1 and z 1 give 127, 0 and 255, with a fourth byte of 0.
  EXPECT_EQ(At<uint32_t>(skinGeometry, 0, 36, 24), 0x00FF007Fu) << "normal bytes 127, 0, 255, 0";
  // Weights scale by 255, so 0.5 gives 127 and 0.25 gives 63; 2.0 is held at 255.
  EXPECT_EQ(At<uint32_t>(skinGeometry, 0, 36, 28), 0x00FF3F7Fu) << "weights 127, 63, 255 (held), 0";
  // Bones 3 and 58, 0x3A, fill the two low bytes and the other slots stay 0.
  EXPECT_EQ(At<uint32_t>(skinGeometry, 0, 36, 32), 0x00003A03u) << "bone slots";
  skin->FinishGeometry(skinGeometry);
  // The highest slot used, 58, makes a palette of 59.
  EXPECT_EQ(skinGeometry->m_nBoneCount, 59u) << "the palette runs to the highest slot used";
  // Finishing moves the vertices into a vertex buffer and drops the raw array.
  EXPECT_EQ(skinGeometry->m_pVertices, nullptr);
  EXPECT_NE(skinGeometry->m_pVertexBuffer, nullptr);
  flat->FreeGeometry(flatGeometry);
  skin->FreeGeometry(skinGeometry);
}

// Slot 255 is no bone: those slots take the first slot no vertex uses, which draws with the
// identity, and a vertex without any bone rests on it wholly.
TEST_F(CShaderTest, SlotsWithoutABoneTakeAFreeSlotForTheIdentity) {
  struct BoneCase {
    std::vector<std::array<uint8_t, 4>> bones;
    std::array<uint8_t, 4> firstStored;
    uint32_t firstWeights;
    uint32_t identity;
    uint32_t count;
  };
  const uint32_t kNone = SShaderGeometry::kNoIdentityBone;
  // Second case: slots 0, 1 and 3 are used, so the 255s become 2 and the palette runs to 4. Third:
  // the second vertex uses 0 and 2, so the boneless vertex takes 1 with its whole weight, 0xFF.
  // Without any 255 there is no identity slot.
  const BoneCase kCases[] = {
      {{{255, 255, 255, 255}}, {0, 0, 0, 0}, 0x000000FF, 0, 1},
      {{{0, 1, 255, 255}, {3, 0, 0, 0}}, {0, 1, 2, 2}, 0x003F3F7F, 2, 4},
      {{{255, 255, 255, 255}, {2, 0, 0, 0}}, {1, 1, 1, 1}, 0x000000FF, 1, 3},
      {{{5, 0, 0, 0}}, {5, 0, 0, 0}, 0x003F3F7F, kNone, 6},
  };
  CShader* skin = Load("Skin", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  for (const BoneCase& c : kCases) {
    SShaderGeometry* geometry = skin->CreateGeometry(static_cast<uint32_t>(c.bones.size()), 2);
    for (const std::array<uint8_t, 4>& bones : c.bones) {
      SModelVertex vertex = Vertex(0, 0, 0);
      vertex.m_afWeights[0] = 0.5f, vertex.m_afWeights[1] = 0.25f, vertex.m_afWeights[2] = 0.25f;
      std::copy(bones.begin(), bones.end(), vertex.m_anBones);
      skin->SetGeometryData(geometry, vertex);
    }
    skin->FinishGeometry(geometry);
    EXPECT_EQ(geometry->m_nIdentityBone, c.identity) << c.count;
    EXPECT_EQ(geometry->m_nBoneCount, c.count);
    // Slots sit at offset 32 and weights at 28 of the first 36-byte vertex.
    const uint8_t* first = static_cast<const uint8_t*>(geometry->m_pVertexBuffer->Lock(0, 0));
    std::array<uint8_t, 4> stored;
    memcpy(stored.data(), first + 32, 4);
    uint32_t weights = 0;
    memcpy(&weights, first + 28, 4);
    geometry->m_pVertexBuffer->Unlock();
    EXPECT_EQ(stored, c.firstStored) << c.count;
    EXPECT_EQ(weights, c.firstWeights) << c.count;
    skin->FreeGeometry(geometry);
  }
}

// Normals as colours: (0, 0, -1) is 0xFF808000, (0, 0, 1) 0xFF8080FF. Strips and fans draw n - 2
// triangles, every one facing the same way.
TEST_F(CShaderTest, StaticGeometryGetsTheNormalsOfItsTriangles) {
  CShader* shader = Load("Flat", CMaterialContent::Material("Texture1", "White.MPT"));
  struct Case {
    uint32_t kind;
    std::vector<SModelVertex> vertices;
    uint32_t triangles;
    std::vector<uint32_t> normals;
  };
  // The list's first triangle winds towards -z and the reversed second towards +z. Kinds 0 and 1
  // each make two triangles from four vertices, all facing -z. Two vertices make no triangle, and
  // the normal stays zero, 0xFF808080.
  const Case kCases[] = {
      {2,
       {Vertex(0, 0, 0), Vertex(0, 1, 0), Vertex(1, 0, 0), Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)},
       2,
       {0xFF808000, 0xFF808000, 0xFF808000, 0xFF8080FF, 0xFF8080FF, 0xFF8080FF}},
      {0,
       {Vertex(0, 0, 0), Vertex(0, 1, 0), Vertex(1, 0, 0), Vertex(1, 1, 0)},
       2,
       {0xFF808000, 0xFF808000, 0xFF808000, 0xFF808000}},
      {1,
       {Vertex(0, 0, 0), Vertex(0, 1, 0), Vertex(1, 1, 0), Vertex(1, 0, 0)},
       2,
       {0xFF808000, 0xFF808000, 0xFF808000, 0xFF808000}},
      {0, {Vertex(0, 0, 0), Vertex(0, 1, 0)}, 0, {0xFF808080, 0xFF808080}},
  };
  for (const Case& c : kCases) {
    SShaderGeometry* geometry = shader->CreateGeometry(static_cast<uint32_t>(c.vertices.size()), c.kind);
    for (const SModelVertex& vertex : c.vertices) shader->SetGeometryData(geometry, vertex);
    shader->FinishGeometry(geometry);
    EXPECT_EQ(geometry->m_nTriangleCount, c.triangles) << c.kind;
    const uint8_t* vertices = static_cast<const uint8_t*>(geometry->m_pVertexBuffer->Lock(0, 0));
    for (size_t i = 0; i < c.normals.size(); ++i) {
      uint32_t normal = 0;
      // The normal colour sits at offset 24 of each 28-byte static vertex.
      memcpy(&normal, vertices + i * 28 + 24, 4);
      EXPECT_EQ(normal, c.normals[i]) << "kind " << c.kind << ", vertex " << i;
    }
    geometry->m_pVertexBuffer->Unlock();
    shader->FreeGeometry(geometry);
  }
}

TEST_F(CShaderDeathTest, AnUnknownPrimitiveKindIsFatal) {
  CShader* shader = Load("Flat", CMaterialContent::Material("Texture1", "White.MPT"));
  // Kinds 0, 1 and 2 are accepted; 3 is not.
  EXPECT_EXIT(shader->CreateGeometry(3, 3), testing::ExitedWithCode(1),
              "CShaderUtilsDx.cpp\\([0-9]+\\): Unsupported primitive type");
}

TEST_F(CShaderDeathTest, EveryClassRefusesMoreVerticesThanItsGeometryHolds) {
  for (const char* type : {"Texture1", "Texture1Skin", "EnvMapSkin", "TexProj"}) {
    CShader* shader = Load(type, CMaterialContent::Material(type, "White.MPT"));
    // Geometry made for two vertices takes two; a third is fatal, and once finished it refuses any
    // more.
    SShaderGeometry* geometry = shader->CreateGeometry(2, 2);
    shader->SetGeometryData(geometry, Vertex(0, 0, 0));
    shader->SetGeometryData(geometry, Vertex(0, 0, 0));
    EXPECT_EXIT(shader->SetGeometryData(geometry, Vertex(0, 0, 0)), testing::ExitedWithCode(1),
                "Index exceeds supplied with DataInit")
        << type;
    shader->FinishGeometry(geometry);
    EXPECT_EXIT(shader->SetGeometryData(geometry, Vertex(0, 0, 0)), testing::ExitedWithCode(1),
                "Index exceeds supplied with DataInit")
        << type << " once finished";
    shader->FreeGeometry(geometry);
  }
}

TEST_F(CShaderDeathTest, ABoneSlotBeyondThePaletteIsFatal) {
  CShader* shader = Load("Skin", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  SShaderGeometry* geometry = shader->CreateGeometry(1, 2);
  // 59 is the first slot past a palette of 59, and 254 is beyond it too.
  for (const uint8_t slot : {59, 254}) {
    SModelVertex vertex = Vertex(0, 0, 0);
    vertex.m_anBones[2] = slot;
    EXPECT_EXIT(shader->SetGeometryData(geometry, vertex), testing::ExitedWithCode(1),
                "Bone slot " + std::to_string(slot) + " is beyond the 59 of a draw");
  }
  shader->FreeGeometry(geometry);
}

// Every slot of the palette in use leaves none for the identity.
TEST_F(CShaderDeathTest, NoFreeSlotForTheVerticesWithoutABoneIsFatal) {
  CShader* shader = Load("Skin", CMaterialContent::Material("Texture1Skin", "White.MPT"));
  SShaderGeometry* geometry = shader->CreateGeometry(16, 2);
  // Fifteen vertices cover slots 0 to 58, the last with 56, 57, 58 and 58, so all 59 are taken and
  // the boneless sixteenth vertex finds no free slot.
  for (uint8_t first = 0; first < 60; first += 4) {
    SModelVertex vertex = Vertex(0, 0, 0);
    for (uint8_t i = 0; i < 4; ++i) vertex.m_anBones[i] = static_cast<uint8_t>(std::min(first + i, 58));
    shader->SetGeometryData(geometry, vertex);
  }
  SModelVertex boneless = Vertex(0, 0, 0);
  std::fill(std::begin(boneless.m_anBones), std::end(boneless.m_anBones), 255);
  shader->SetGeometryData(geometry, boneless);
  EXPECT_EXIT(shader->FinishGeometry(geometry), testing::ExitedWithCode(1),
              "CShaderSkin.cpp\\([0-9]+\\): No bone slot is left for the vertices without a bone");
  shader->FreeGeometry(geometry);
}
