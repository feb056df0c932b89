/*
 * Checks the simpler resource kinds, each built from one XML element: buffers, render targets,
 * fonts, plain and OGG sounds, splines, cameras, models and animations. A fixture mounts the demo
 * content loose, plus an empty text file and a three-byte file with a zero byte inside. The tests
 * read back the path each resource resolves from its FileName, base directory and ExplicitDir, and
 * which attribute spellings are taken as true. They also check how resources of one file or one
 * name share a counted object, and what Unload and Load do. Lookups are made with lowercase names,
 * and missing files end the process with code 1.
 */
#include <gtest/gtest.h>

#include <string>

#include <typeinfo>

#include "Framework/Resources/ResourceTypes/ksKeyIcons.h"
#include "Framework/Resources/ResourceTypes/ksResourceAnimation.h"
#include "Framework/Resources/ResourceTypes/ksResourceBuffer.h"
#include "Framework/Resources/ResourceTypes/ksResourceCamera.h"
#include "Framework/Resources/ResourceTypes/ksResourceFont.h"
#include "Framework/Resources/ResourceTypes/ksResourceModel.h"
#include "Framework/Resources/ResourceTypes/ksResourceRenderTarget.h"
#include "Framework/Resources/ResourceTypes/ksResourceSound.h"
#include "Framework/Resources/ResourceTypes/ksResourceSoundOGG.h"
#include "Framework/Resources/ResourceTypes/ksResourceSpline.h"
#include "Fulcra/Render/CFont.h"
#include "Fulcra/Sound/CSoundManager.h"
#include "Fulcra/Sound/CSoundOGG_DX_F.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModel.h"
#include "Support/DemoContent.h"
#include "Support/FrameworkResources.h"

using namespace Kestrom;

namespace {

class ResourceKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const SArchiveFile& file : DemoContent()) m_Folder.Add(file.m_szPath, file.m_aData);
    m_Folder.Add("Data/empty.txt", std::string());
    // The length argument keeps the zero byte in the middle; without it, the string would stop
    // after 'a'.
    m_Folder.Add("Data/three.txt", std::string("a\0c", 3));
    m_Folder.Mount(false);
  }

  CVfsFolder m_Folder;
  TestSupport::CFrameworkResources m_Resources;
};

}  // namespace

// The file as it stands and one zero byte more; an empty file is loaded too.
TEST_F(ResourceKinds, BufferHoldsTheFileAndAZero) {
  // data is the expected buffer including the appended zero, so its size is one more than GetSize.
  // three.txt gives GetSize 3 and the bytes a, 0, c, 0; the empty file gives GetSize 0 and a
  // single zero byte.
  const struct {
    const char* xml;
    std::string data;
  } kCases[] = {
      {"<Buffer Name='A' FileName='Data\\three.txt'/>", std::string("a\0c\0", 4)},
      {"<Buffer Name='B' FileName='Data\\empty.txt'/>", std::string(1, '\0')},
  };
  for (const auto& c : kCases) {
    CResourceBuffer* buffer = m_Resources.Create<CResourceBuffer>(c.xml);
    ASSERT_TRUE(buffer->IsLoaded()) << c.xml;
    EXPECT_EQ(buffer->GetSize(), c.data.size() - 1) << c.xml;
    EXPECT_EQ(std::string(buffer->GetData(), c.data.size()), c.data) << c.xml;
    buffer->Unload();
    EXPECT_FALSE(buffer->IsLoaded());
    // Unload frees the data and leaves a null pointer.
    EXPECT_EQ(buffer->GetData(), nullptr);
  }
  // B stays registered after its Unload and is found by the lowercase name.
  EXPECT_EQ(GetBufferResource(&m_Resources.Manager(), "b")->GetSize(), 0u);
  // A missing buffer file ends the process with code 1, and the message names the resolved path.
  EXPECT_EXIT(m_Resources.Create<CResourceBuffer>("<Buffer Name='C' FileName='Data\\none.txt'/>"),
              testing::ExitedWithCode(1), "ksResourceBuffer\\.cpp\\([0-9]+\\): No such file: Data\\\\none\\.txt");
}

// The target is named by "Name"; without sizes it is asked for at 0 x 0, which makes a
// record without device texture. Targets of one name share their texture.
TEST_F(ResourceKinds, RenderTargetsAreNamedTexturesOfTheTextureManager) {
  // Name alone gives the path: neither the base directory 'Base\\' nor FileName is applied.
  CResourceRenderTarget* plain =
      m_Resources.Create<CResourceRenderTarget>("<RenderTarget Name='Mirror' FileName='x'/>", "Base\\");
  EXPECT_STREQ(plain->GetPath().GetText(), "Mirror");
  EXPECT_EQ(plain->GetWidth(), 0);
  EXPECT_EQ(plain->GetHeight(), 0);
  ASSERT_TRUE(plain->IsLoaded());
  // At 0 x 0 the texture record exists, but it has no device texture.
  EXPECT_EQ(plain->GetTexture()->GetTexture(), nullptr);

  CResourceRenderTarget* sized =
      m_Resources.Create<CResourceRenderTarget>("<RenderTarget Name='mirror' Width='64' Height='32'/>");
  // 'mirror' names the same target as 'Mirror', so the second resource shares the record and
  // raises its count to 2 despite giving sizes of its own.
  EXPECT_EQ(sized->GetTexture(), plain->GetTexture());
  EXPECT_EQ(sized->GetTexture()->m_nRefCount, 2u);
  // Each Unload drops one reference, and the last Unload removes the record from the texture
  // manager.
  sized->Unload();
  EXPECT_EQ(plain->GetTexture()->m_nRefCount, 1u);
  plain->Unload();
  EXPECT_EQ(m_Resources.Textures().Find("Mirror"), nullptr);

  CResourceRenderTarget* later =
      m_Resources.Create<CResourceRenderTarget>("<RenderTarget Width='64' Height='32' Load='False'/>");
  EXPECT_FALSE(later->IsLoaded());
  EXPECT_STREQ(later->GetPath().GetText(), "(null)");
  EXPECT_EQ(later->GetWidth(), 64);
}

// Only "True" binds the key pictures, each to its character; the font leaves the render
// states to its users and the texture manager's directory empty.
TEST_F(ResourceKinds, FontsBindTheKeyPicturesOnlyWhenAskedExactly) {
  // The base directory is marked with 'X' to show which font loads change it.
  m_Resources.Textures().m_szBaseDirectory[0] = 'X';
  // Lowercase 'true' is not taken: no picture is bound, render states are left to the font's
  // users, and the marker stays.
  CResourceFont* plain = m_Resources.Create<CResourceFont>("<Font Name='A' FileName='default' BindImages='true'/>");
  EXPECT_STREQ(plain->GetPath().GetText(), "Fonts\\default.fnt");
  ASSERT_TRUE(plain->IsLoaded());
  EXPECT_FALSE(plain->GetFont()->GetApplyRenderStates());
  EXPECT_EQ(plain->GetFont()->GetIconSlot(0x20).pTexture, nullptr);
  EXPECT_EQ(m_Resources.Textures().m_szBaseDirectory[0], 'X');

  CResourceFont* bound = m_Resources.Create<CResourceFont>("<Font Name='B' FileName='default' BindImages='True'/>");
  // Binding the pictures leaves the base directory empty instead of restoring the marker.
  EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "");
  const CFont* font = bound->GetFont();
  // Every key icon is expected to get a texture 32 pixels wide, with flags of 6 and a scale of 1.
  for (const SKeyIcon& icon : kKeyIcons) {
    const SFontIconSlot& slot = font->GetIconSlot(icon.m_nCode);
    ASSERT_NE(slot.pTexture, nullptr) << icon.m_szFile;
    EXPECT_EQ(slot.pTexture->GetWidth(), 32) << icon.m_szFile;
    EXPECT_EQ(slot.nFlags, 6u) << icon.m_szFile;
    EXPECT_EQ(slot.fScale, 1.0f) << icon.m_szFile;
  }
  const struct {
    const char* file;
    uint8_t code;
  } kBindings[] = {{"PC_space.bmp", 0x20}, {"PC_enter.bmp", 0x30}, {"q.bmp", 0x51}, {"M.bmp", 0x4D}};
  for (const auto& binding : kBindings) {
    // Each lookup is followed by a Release before the font is unloaded and its pictures are
    // expected to be gone.
    TextureRecord* texture = m_Resources.Textures().Find(binding.file);
    EXPECT_EQ(font->GetIconSlot(binding.code).pTexture, texture) << binding.file;
    m_Resources.Textures().Release(texture);
  }
  // The pictures go with the font.
  bound->Unload();
  EXPECT_EQ(m_Resources.Textures().Find("PC_space.bmp"), nullptr);
  // The unbound font is still registered and is found by 'a'.
  EXPECT_EQ(GetFontResource(&m_Resources.Manager(), "a"), plain);
}

// Samples of the sound manager, named without extension; deleting the loaders ends the
// sound manager.
TEST_F(ResourceKinds, SoundsAreSamplesOfTheSoundManager) {
  CResourceSound* click = m_Resources.Create<CResourceSound>("<Sound Name='click' FileName='click'/>");
  CResourceSound* buzz = m_Resources.Create<CResourceSound>("<Sound Name='buzz' FileName='buzz' Looped='True'/>");
  CResourceSound* again = m_Resources.Create<CResourceSound>("<Sound Name='again' FileName='buzz' Looped='true'/>");
  // The resource path has no extension, while the sample's path gains .wav.
  EXPECT_STREQ(click->GetPath().GetText(), "Sounds\\click");
  EXPECT_STREQ(click->GetSample()->path, "Sounds\\click.wav");
  EXPECT_FALSE(click->IsLooped());
  EXPECT_TRUE(buzz->IsLooped());
  // Lowercase 'true' leaves the sound unlooped.
  EXPECT_FALSE(again->IsLooped());
  // Resources of one file share a sample, so click and buzz make two samples in all.
  EXPECT_EQ(again->GetSample(), buzz->GetSample());
  EXPECT_EQ(g_pSoundManager->GetSampleCount(), 2u);
  // buzz's Unload, and then again's Load while it is already loaded, keep the shared sample, so
  // the count stays at two. Only after again's Unload as well does the count fall to click's
  // single sample.
  buzz->Unload();
  again->Load();
  EXPECT_EQ(g_pSoundManager->GetSampleCount(), 2u);
  again->Unload();
  EXPECT_EQ(g_pSoundManager->GetSampleCount(), 1u);
  m_Resources.DeleteManager();
  EXPECT_EQ(g_pSoundManager, nullptr);
}

// "SoundCnt" voices, at least one; the sound is decoded once, whole.
TEST_F(ResourceKinds, OggSoundsPlayOnTheirVoices) {
  const struct {
    const char* xml;
    // A SoundCnt that is not a number, or is 0, gives one voice; 3 gives three.
    int voices;
  } kCases[] = {
      {"<SoundOGG Name='A' FileName='menu'/>", 1},
      {"<SoundOGG Name='B' FileName='menu' SoundCnt='abc'/>", 1},
      {"<SoundOGG Name='C' FileName='menu' SoundCnt='0'/>", 1},
      {"<SoundOGG Name='D' FileName='menu' SoundCnt='3' ExplicitDir='False'/>", 3},
  };
  for (const auto& c : kCases) {
    // The base 'Music\\' plus FileName and the .ogg extension make the path, and
    // ExplicitDir='False' gives the same path.
    CResourceSoundOGG* sound = m_Resources.Create<CResourceSoundOGG>(c.xml, "Music\\");
    EXPECT_STREQ(sound->GetPath().GetText(), "Music\\menu.ogg") << c.xml;
    ASSERT_TRUE(sound->IsLoaded()) << c.xml;
    EXPECT_EQ(static_cast<CSoundOGG_DX_F*>(sound->GetSound())->GetVoiceCount(), c.voices) << c.xml;
    // Unload clears the sound, and Load makes a new one for the next case.
    sound->Unload();
    EXPECT_FALSE(sound->IsLoaded());
    EXPECT_EQ(sound->GetSound(), nullptr);
    sound->Load();
    EXPECT_TRUE(sound->IsLoaded());
  }
  CResourceSoundOGG* later =
      m_Resources.Create<CResourceSoundOGG>("<SoundOGG Name='E' FileName='Music\\cook1' Load='False'/>");
  // With Load='False' nothing is loaded, yet the resource is registered and can be found by 'e'.
  EXPECT_FALSE(later->IsLoaded());
  EXPECT_EQ(GetSoundOGGResource(&m_Resources.Manager(), "e"), later);
  EXPECT_EXIT(m_Resources.Create<CResourceSoundOGG>("<SoundOGG Name='F' FileName='Music\\none'/>"),
              testing::ExitedWithCode(1), "ksResourceSoundOGG\\.cpp\\([0-9]+\\): No such file: Music\\\\none\\.ogg");
}

// Paths and camera flights read by the engine; Load again reads them anew.
TEST_F(ResourceKinds, SplinesAndCamerasLoadUnloadAndReload) {
  CResourceSpline* spline = m_Resources.Create<CResourceSpline>("<Spline Name='Loop' FileName='DemoLoop'/>");
  // FileName gains the Splines directory and the .spl extension.
  EXPECT_STREQ(spline->GetPath().GetText(), "Splines\\DemoLoop.spl");
  ASSERT_TRUE(spline->IsLoaded());
  EXPECT_EQ(spline->GetObject()->GetPathCount(), 2u);
  CResourceCamera* camera =
      m_Resources.Create<CResourceCamera>("<Camera Name='Flight' FileName='Cameras\\DemoFlight' ExplicitDir='True'/>");
  EXPECT_STREQ(camera->GetPath().GetText(), "Cameras\\DemoFlight.cam");
  ASSERT_TRUE(camera->IsLoaded());
  EXPECT_STREQ(camera->GetTypeName(), "Camera");
  // Loading twice after an Unload still leaves each resource loaded, and the spline is read again
  // with its two paths.
  for (CResourceBase* resource : {static_cast<CResourceBase*>(spline), static_cast<CResourceBase*>(camera)}) {
    resource->Unload();
    EXPECT_FALSE(resource->IsLoaded());
    resource->Load();
    resource->Load();
    EXPECT_TRUE(resource->IsLoaded());
  }
  EXPECT_EQ(spline->GetObject()->GetPathCount(), 2u);
}

// Models are read below their root's "Models\" (or the root itself), their textures and
// materials below its "Textures\" and "Materials\"; afterwards both directories are empty
// and nothing is forced.
TEST_F(ResourceKinds, ModelsLoadWithTheirRootsTexturesAndMaterials) {
  for (const SArchiveFile& file : DemoContent()) {
    const std::string& path = file.m_szPath;
    // rfind with a start position of 0 only matches at the front, so it tests for a prefix.
    if (path.rfind("Materials/", 0) == 0 || path.rfind("Textures/DemoChecker", 0) == 0)
      m_Folder.Add("D/" + path, file.m_aData);
    if (path == "Models/DemoCrate.bmo") m_Folder.Add("D/x.bmo", file.m_aData);
  }
  // Material ids include their directory, which lets the two DemoCrate materials below be told
  // apart.
  EXPECT_TRUE(m_Resources.Shaders().m_bDirectoryInId);
  // Case A is not loaded, so its path D\\Models\\x need not exist. B reads D\\x directly below its
  // root, and C uses an empty root with the Models folder. None of the paths carries an extension.
  const struct {
    const char* xml;
    const char* base;
    const char* path;
  } kPaths[] = {
      {"<Model Name='A' FileName='x' Load='False'/>", "D\\", "D\\Models\\x"},
      {"<Model Name='B' FileName='x' ExplicitDir='True'/>", "D\\", "D\\x"},
      {"<Model Name='C' FileName='DemoCrate'/>", "", "Models\\DemoCrate"},
  };
  for (const auto& c : kPaths) {
    CResourceModel* model = m_Resources.Create<CResourceModel>(c.xml, c.base);
    EXPECT_STREQ(model->GetPath().GetText(), c.path) << c.xml;
    EXPECT_STREQ(model->GetRoot().GetText(), c.base) << c.xml;
    // Both base directories are expected to be empty again after each Create.
    EXPECT_STREQ(m_Resources.Textures().m_szBaseDirectory, "") << c.xml;
    EXPECT_STREQ(m_Resources.Shaders().m_szBaseDirectory, "") << c.xml;
  }
  // Materials are told apart by their directory.
  EXPECT_NE(m_Resources.Shaders().m_Materials.FindValue("ID$D\\Materials\\DemoCrate"), nullptr);
  EXPECT_NE(m_Resources.Shaders().m_Materials.FindValue("ID$Materials\\DemoCrate"), nullptr);

  // The forced material and shader apply to this model only. Its first mesh gets DemoTiles, and
  // the shader manager's forced material and substitutions are cleared afterwards.
  CResourceModel* forced = m_Resources.Create<CResourceModel>(
      "<Model Name='D' FileName='DemoCrate' ForceMaterial='DemoTiles' ForceShader='Texture1'/>");
  EXPECT_STREQ(forced->GetModel()->m_aMeshes[0].m_pMaterial->GetName(), "DemoTiles");
  EXPECT_EQ(m_Resources.Shaders().m_szForcedMaterial, nullptr);
  EXPECT_EQ(m_Resources.Shaders().m_Substitutions.GetCount(), 0u);

  // One model of a path, counted; the last release deletes it.
  CResourceModel* again = m_Resources.Create<CResourceModel>("<Model Name='E' FileName='DemoCrate'/>");
  // C was created earlier in this test and shares its model with E, so the model's count is 2.
  CResourceModel* first = GetModelResource(&m_Resources.Manager(), "c");
  EXPECT_EQ(again->GetModel(), first->GetModel());
  EXPECT_EQ(first->GetModel()->m_nRefCount, 2);
  // After both Unloads the model count drops by one, because the last release deletes the shared
  // model; Load then reads it again.
  const uint32_t models = m_Resources.Models().GetCount();
  again->Unload();
  first->Unload();
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_EQ(m_Resources.Models().GetCount(), models - 1);
  first->Load();
  EXPECT_TRUE(first->IsLoaded());
}

// "Type" picks the animator; anything else is keyframed.
TEST_F(ResourceKinds, AnimationsAreAnimatorsOfTheirType) {
  // Type is matched case-sensitively: 'offset' gives the default keyframed animator of kind 0,
  // 'Offset' gives kind 1, and 'Skeleton' gives kind 2.
  const struct {
    const char* xml;
    uint32_t kind;
    const std::type_info& type;
  } kCases[] = {
      {"<Anim Name='A' FileName='DemoArmWave'/>", 0, typeid(CAnimator_Keyframed)},
      {"<Anim Name='B' FileName='DemoArmWave' Type='offset'/>", 0, typeid(CAnimator_Keyframed)},
      {"<Anim Name='C' FileName='DemoArmWave' Type='Offset'/>", 1, typeid(CAnimator_KeyframedOffset)},
      {"<Anim Name='D' FileName='DemoArmWave' Type='Skeleton'/>", 2, typeid(CAnimator_KeyframedSkeleton)},
  };
  for (const auto& c : kCases) {
    CResourceAnimation* animation = m_Resources.Create<CResourceAnimation>(c.xml);
    EXPECT_STREQ(animation->GetPath().GetText(), "Animations\\DemoArmWave.ban");
    EXPECT_EQ(animation->GetKind(), c.kind) << c.xml;
    ASSERT_TRUE(animation->IsLoaded()) << c.xml;
    const CAnimator& animator = *animation->GetAnimator();
    // Applied to the referenced object, typeid gives its dynamic class, so the exact animator
    // class is compared.
    EXPECT_EQ(typeid(animator), c.type) << c.xml;
    EXPECT_FLOAT_EQ(animator.GetLength(), 2.0f) << c.xml;
    animation->Unload();
    // Unload clears the animator.
    EXPECT_EQ(animation->GetAnimator(), nullptr);
  }
  // D, of Type Skeleton, is found by 'd' and has kind 2.
  EXPECT_EQ(GetAnimResource(&m_Resources.Manager(), "d")->GetKind(), 2u);
}
