#pragma once

// Resources made as resource lists make them, for tests of the resource kinds.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "Framework/Resources/ksResourceLoader.h"
#include "Framework/Resources/ksResourceManager.h"
#include "Framework/Resources/ksResourcesXMLLoader.h"

namespace TestSupport {

// A resource list's element made into a resource by its type's loader, with the base path
// and the lists' defaults (loaded at once, directory not explicit), and registered under
// its "Name".
inline Kestrom::CResourceBase* CreateListedResource(Kestrom::CResourceManager& manager, const char* xml,
                                                    const char* basePath = "") {
  TiXmlDocument document;
  document.Parse(xml);
  const TiXmlElement* element = document.RootElement();
  EXPECT_NE(element, nullptr) << xml;
  Kestrom::CResourceLoader* loader = manager.GetLoader(element->Value());
  EXPECT_NE(loader, nullptr) << xml;
  loader->SetBasePath(basePath);
  const CStr name(element->Attribute("Name"));
  Kestrom::CResourceBase* resource = loader->Create(name, CStr(element->Attribute("FileName")), element, true, false);
  manager.AddResource(element->Value(), name, resource);
  return resource;
}

// Reads a resource list and creates what it holds.
inline void LoadResourceList(Kestrom::CResourceManager& manager, const char* file) {
  Kestrom::CResourcesXMLLoader list(&manager);
  list.LoadList(file);
}

}  // namespace TestSupport
