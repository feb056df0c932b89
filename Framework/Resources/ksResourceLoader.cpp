/*
 * Implements the loaders' default destruction and the rule that turns a declared file name into a
 * full path and a load flag.
 */
#include "Framework/Resources/ksResourceLoader.h"

#include <tinyxml.h>

#include "Framework/Resources/ksResourceBase.h"
#include "Framework/Utils/ksXmlRoutines.h"

namespace Kestrom {

void CResourceLoader::Destroy(CResourceBase*& resource) {
  delete resource;
  resource = nullptr;
}

SResourceFile CResourceLoader::ResolveFile(const CStr& fileName, const TiXmlElement* element, bool load,
                                           bool explicitDir, bool withExtension) const {
  if (element) {
    if (AttributeIs(element, "Load", "False")) load = false;
    if (element->Attribute("ExplicitDir")) explicitDir = AttributeIs(element, "ExplicitDir", "True");
  }
  // With base "Data\", directory "Textures\", name "sky" and extension ".jpt", the path is
  // "Data\Textures\sky.jpt"; with an explicit directory it is "Data\sky.jpt".
  CStr path = m_szBasePath;
  if (!explicitDir) path += m_szDirectory;
  path += fileName;
  if (withExtension) path += m_szExtension;
  return {path, load};
}

}  // namespace Kestrom
