#pragma once

// A resource type for tests, benchmarks and fuzzing: each resource reads its file through
// the file system on Load, and every load, unload, destruction and loader deletion can be
// written to a log in the order it happens.

#include <optional>
#include <string>
#include <vector>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Resources/ksResourceLoader.h"
#include "Fulcra/Core/CVFS.h"

namespace TestSupport {

using ResourceLog = std::vector<std::string>;

class CTestResource : public Kestrom::CResourceBase {
 public:
  CTestResource(const CStr& path, const char* typeName, ResourceLog* log)
      : CResourceBase(path), m_szTypeName(typeName), m_pLog(log) {}
  ~CTestResource() override { Note("destroy"); }

  bool IsLoaded() const override { return m_bLoaded; }
  // The file's bytes; a missing file leaves the resource unloaded.
  void Load() override {
    if (IsLoaded()) Unload();
    std::optional<std::vector<uint8_t>> bytes = ReadVirtualFile(m_szPath.GetText(), EContentKind::Buffer);
    m_bLoaded = bytes.has_value();
    if (bytes) m_szBytes.assign(bytes->begin(), bytes->end());
    ++m_nLoads;
    Note(m_bLoaded ? "load" : "miss");
  }
  void Unload() override {
    m_szBytes.clear();
    m_bLoaded = false;
    Note("unload");
  }
  const char* GetTypeName() const override { return m_szTypeName.c_str(); }

  const std::string& GetBytes() const { return m_szBytes; }
  int GetLoadCount() const { return m_nLoads; }

 private:
  void Note(const char* what) const {
    if (m_pLog) m_pLog->push_back(std::string(what) + " " + m_szPath.GetText());
  }

  std::string m_szTypeName;
  ResourceLog* m_pLog;
  std::string m_szBytes;
  bool m_bLoaded = false;
  int m_nLoads = 0;
};

class CTestLoader : public Kestrom::CResourceLoader {
 public:
  CTestLoader(const char* typeName, const char* directory, const char* extension, ResourceLog* log = nullptr)
      : m_pLog(log) {
    SetTypeName(typeName);
    SetDirectory(directory);
    SetExtension(extension);
  }
  ~CTestLoader() override {
    if (m_pLog) m_pLog->push_back(std::string("delete loader ") + GetTypeName().GetText());
  }

  Kestrom::CResourceBase* Create(const CStr&, const CStr& fileName, const TiXmlElement* element, bool load,
                                 bool explicitDir) override {
    const Kestrom::SResourceFile file = ResolveFile(fileName, element, load, explicitDir);
    CTestResource* resource = new CTestResource(file.m_szPath, GetTypeName().GetText(), m_pLog);
    if (file.m_bLoad) resource->Load();
    return resource;
  }

 private:
  ResourceLog* m_pLog;
};

}  // namespace TestSupport
