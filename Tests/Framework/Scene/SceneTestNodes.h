#pragma once

#include <string>
#include <vector>

#include "Framework/Scene/ksSceneNode.h"

// A node that records its drawing and its deletion in a shared log.
class CLoggingNode : public Kestrom::ISceneNode {
 public:
  CLoggingNode(const char* name, std::vector<std::string>* log) : ISceneNode(name), m_pLog(log) {}
  ~CLoggingNode() override {
    if (m_pLog) m_pLog->push_back(std::string("~") + m_szName.GetText());
  }
  void Reset() override {}
  void Render() override {
    if (m_pLog) m_pLog->push_back(std::string("render ") + m_szName.GetText());
  }

 private:
  std::vector<std::string>* m_pLog;
};
