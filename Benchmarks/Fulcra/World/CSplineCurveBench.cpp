// Particles evaluate their path every frame: the smooth form over a 64-point curve at 10,000
// parameters, against the linear form of the same curve and parameters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Fulcra/World/CSplineCurve.h"

namespace {

const int kPointCount = 64;
const int kParameterCount = 10000;

CSplineCurve Wave() {
  std::vector<Vector4> points;
  for (int i = 0; i < kPointCount; ++i) {
    const float x = static_cast<float>(i);
    points.push_back({x, std::sin(x * 0.3f) * 10, std::cos(x * 0.2f) * 5, 0});
  }
  CSplineCurve curve;
  curve.Init(kPointCount, points.data(), 0, 1);
  return curve;
}

// Spread over the whole range and a little beyond both ends, out of order as particles are.
std::vector<float> Parameters() {
  std::vector<float> parameters;
  for (int i = 0; i < kParameterCount; ++i) {
    parameters.push_back(static_cast<float>((i * 7919) % 10500) / 10000.0f - 0.02f);
  }
  return parameters;
}

template <Vector4 (CSplineCurve::*Evaluate)(float) const>
void EvaluateAll(benchmark::State& state) {
  const CSplineCurve curve = Wave();
  const std::vector<float> parameters = Parameters();
  for (auto _ : state) {
    for (float t : parameters) benchmark::DoNotOptimize((curve.*Evaluate)(t));
  }
  state.SetItemsProcessed(state.iterations() * kParameterCount);
}

}  // namespace

static void BM_SplineCurveEvaluate(benchmark::State& state) { EvaluateAll<&CSplineCurve::Evaluate>(state); }
BENCHMARK(BM_SplineCurveEvaluate);

static void BM_SplineCurveEvaluate_Baseline(benchmark::State& state) {
  EvaluateAll<&CSplineCurve::EvaluateLinear>(state);
}
BENCHMARK(BM_SplineCurveEvaluate_Baseline);
