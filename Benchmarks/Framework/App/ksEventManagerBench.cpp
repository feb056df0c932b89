#include <benchmark/benchmark.h>

#include <vector>

#include "Framework/App/ksEventManager.h"

using Kestrom::CEventManager;
using Kestrom::IEventHandler;
using Kestrom::SEvent;

namespace {

const int kHandlerCount = 32;

// Accepts every type but one and lets the delivery go on. Its calls stay calls in the
// baseline too, as they are for the manager, which cannot see the handler's class.
class CSummingHandler : public IEventHandler {
 public:
  __attribute__((noinline)) int HandleEvent(const SEvent& event) override {
    m_nSum += event.m_nType;
    return 1;
  }
  __attribute__((noinline)) bool AcceptsType(int32_t type) override { return type != 99; }

  int64_t m_nSum = 0;
};

SEvent MakeEvent() {
  SEvent event;
  event.m_nType = 5;
  return event;
}

}  // namespace

// A broadcast to every registered handler: the delivery copies the registry first, so that
// handlers may change it while the event goes round.
static void BM_SendEvent(benchmark::State& state) {
  std::vector<CSummingHandler> handlers(kHandlerCount);
  CEventManager manager;
  for (CSummingHandler& handler : handlers) manager.AddHandler(&handler);
  const SEvent event = MakeEvent();
  for (auto _ : state) manager.SendEvent(event);
  benchmark::DoNotOptimize(handlers[0].m_nSum);
  state.SetItemsProcessed(state.iterations() * kHandlerCount);
}
BENCHMARK(BM_SendEvent);

// The same calls from a plain loop over the handlers.
static void BM_SendEvent_Baseline(benchmark::State& state) {
  std::vector<CSummingHandler> handlers(kHandlerCount);
  std::vector<IEventHandler*> registry;
  for (CSummingHandler& handler : handlers) registry.push_back(&handler);
  const SEvent event = MakeEvent();
  for (auto _ : state) {
    benchmark::DoNotOptimize(registry.data());
    for (IEventHandler* handler : registry) {
      if (handler->AcceptsType(event.m_nType) && handler->HandleEvent(event) == 0) break;
    }
  }
  benchmark::DoNotOptimize(handlers[0].m_nSum);
  state.SetItemsProcessed(state.iterations() * kHandlerCount);
}
BENCHMARK(BM_SendEvent_Baseline);
