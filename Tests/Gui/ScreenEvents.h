#pragma once

// A handler of the kit's event manager that writes down the events of the types it takes,
// in the order they come.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "Framework/App/ksEventHandler.h"
#include "Framework/App/ksEventManager.h"

class CRecordingHandler : public Kestrom::IEventHandler {
 public:
  CRecordingHandler(Kestrom::CEventManager& events, std::set<int32_t> types)
      : m_Events(events), m_Types(std::move(types)) {
    m_Events.AddHandler(this);
  }
  ~CRecordingHandler() override { m_Events.RemoveHandler(this); }

  int HandleEvent(const Kestrom::SEvent& event) override {
    m_Received.push_back(event);
    return kKeepDelivering;
  }
  bool AcceptsType(int32_t type) override { return m_Types.count(type) != 0; }

  std::vector<int32_t> Types() const {
    std::vector<int32_t> types;
    for (const Kestrom::SEvent& event : m_Received) types.push_back(event.m_nType);
    return types;
  }

  std::vector<Kestrom::SEvent> m_Received;

 private:
  Kestrom::CEventManager& m_Events;
  std::set<int32_t> m_Types;
};
