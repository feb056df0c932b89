// Animated models: instances of a skinned model (1,980 vertices, a chain of 20 bones) each
// playing a looping skeletal animation, updated and drawn a frame at a time, against the same
// number of instances of the same vertices drawn by a static material without controllers, in
// the offscreen GL context (llvmpipe).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchContent.h"
#include "BenchEngine.h"
#include "Fulcra/Math/Vector4.h"
#include "Fulcra/Program/CFrameTimer.h"
#include "Fulcra/Program/Engine.h"
#include "Fulcra/Render/CCompiledFxLibrary.h"
#include "Fulcra/Render/CShaderManager.h"
#include "Fulcra/Render/CTextureManager.h"
#include "Fulcra/Render/RenderStates.h"
#include "Fulcra/World/CAnimator_KeyframedSkeleton.h"
#include "Fulcra/World/CModelInstance.h"
#include "Fulcra/World/CModelLibrary.h"
#include "Fulcra/World/CViewCamera.h"
#include "Tools/ContentBuilder/Writers/BanWriter.h"
#include "Tools/ContentBuilder/Writers/BmoWriter.h"
#include "Tools/ContentBuilder/Writers/DemoEffects.h"
#include "Tools/ContentBuilder/Writers/FxcWriter.h"
#include "Tools/ContentBuilder/Writers/MatWriter.h"
#include "Tools/ContentBuilder/Writers/MptWriter.h"

namespace {

const int kBones = 20;
const int kTrianglesPerBone = 33;
const int kInstances = 10;

// A fan of thin triangles round each segment of the chain along x; segment i is weighted to
// its own chunk's one bone (node i), unless the model is static.
SBmoFile Chain(bool skinned) {
  SBmoFile file;
  SBmoChunk whole;
  whole.material = "Flat";
  for (int bone = 0; bone < kBones; ++bone) {
    file.nodes.push_back({"Bone" + std::to_string(bone), {0.2f * bone, 0, 0}, {}, bone - 1});
    SBmoChunk chunk;
    chunk.material = "Skin";
    chunk.bones = {static_cast<uint32_t>(bone)};
    for (int triangle = 0; triangle < kTrianglesPerBone; ++triangle) {
      const float angle = 6.2831853f * triangle / kTrianglesPerBone,
                  next = 6.2831853f * (triangle + 1) / kTrianglesPerBone;
      const float x = 0.2f * bone;
      chunk.vertices.push_back({{x, 0, 0}});
      chunk.vertices.push_back({{x + 0.2f, 0.1f * std::cos(angle), 0.1f * std::sin(angle)}});
      chunk.vertices.push_back({{x + 0.2f, 0.1f * std::cos(next), 0.1f * std::sin(next)}});
    }
    if (skinned) {
      file.chunks.push_back(chunk);
    } else {
      whole.vertices.insert(whole.vertices.end(), chunk.vertices.begin(), chunk.vertices.end());
    }
  }
  if (!skinned) file.chunks = {whole};
  return file;
}

// Every bone turning back and forth about z, a second a loop.
SBanFile Wave() {
  SBanFile file;
  for (int bone = 0; bone < kBones; ++bone) {
    SBanTrack track;
    track.name = "Bone" + std::to_string(bone);
    const float half = 0.05f * (bone % 3 + 1);
    track.rotationKeys = {
        {0, {0, 0, 0, 1}}, {10, {0, 0, std::sin(half), std::cos(half)}}, {20, {0, 0, -std::sin(half), std::cos(half)}}};
    file.tracks.push_back(track);
  }
  return file;
}

// The effects, a white texture, a skinned and a static material, both models and the
// animation.
void WriteContent(const CBenchContent& content) {
  for (const SDemoEffect& effect : MakeDemoEffects())
    content.Write(std::string("FX/") + effect.name, WriteFXC(effect.effect));
  SRgbaImage white(4, 4);
  std::fill(white.rgba.begin(), white.rgba.end(), 255);
  content.Write("White.MPT", WriteMPT(white));
  for (const auto& [name, type] : {std::pair{"Skin.mat", "Texture1Skin"}, std::pair{"Flat.mat", "Texture1"}}) {
    SMatFile material;
    material.type = type;
    material.texture = "White.MPT";
    const std::string text = WriteMAT(material);
    content.Write(name, {text.begin(), text.end()});
  }
  content.Write("Skinned.bmo", WriteBMO(Chain(true)));
  content.Write("Static.bmo", WriteBMO(Chain(false)));
  content.Write("Wave.ban", WriteBAN(Wave()));
}

// The instances in a row across the view, each frame updated and drawn in turn.
void DrawFrames(benchmark::State& state, bool skinned) {
  CBenchTextures textures;
  CCompiledFxLibrary effects;
  CShaderManager shaders;
  CModelLibrary models;
  CViewCamera camera(0.1f, 100);
  camera.LookAt({2, -8, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0});
  std::unique_ptr<CAnimator_KeyframedSkeleton> wave;
  if (skinned) wave = std::make_unique<CAnimator_KeyframedSkeleton>("Wave.ban");
  std::vector<std::unique_ptr<CModelInstance>> instances;
  for (int i = 0; i < kInstances; ++i) {
    instances.push_back(std::make_unique<CModelInstance>(models.GetModel(skinned ? "Skinned" : "Static")));
    instances.back()->m_Position = {0, 0, 0.3f * (i - kInstances / 2), 0};
    if (wave) instances.back()->PlayAnimation(wave.get(), 0, 1);
  }
  for (auto _ : state) {
    RenderBegin();
    camera.Apply();
    ResetDepthAndBlendStates();
    g_pFrameTimer->Update();
    for (const auto& instance : instances) {
      instance->Update();
      instance->Render();
    }
    RenderEnd();
  }
  state.SetItemsProcessed(state.iterations() * kInstances);
  instances.clear();
}

void RunModels(benchmark::State& state, bool skinned) {
  CBenchContent content("model-bench");
  WriteContent(content);
  RunInStartedEngine([&] { DrawFrames(state, skinned); });
}

}  // namespace

static void BM_ModelInstances(benchmark::State& state) { RunModels(state, true); }
BENCHMARK(BM_ModelInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ModelInstances_Baseline(benchmark::State& state) { RunModels(state, false); }
BENCHMARK(BM_ModelInstances_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
