#pragma once

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Core/CStr.h"

class TiXmlElement;

namespace Kestrom {

class CResourceBase;

// Where a resource's file lies and whether it is loaded at once, by the file-name rule.
struct SResourceFile {
  CStr m_szPath;
  bool m_bLoad;
};

// Makes the resources of one type. The manager owns its loaders and deletes each after
// every resource is gone. A concrete loader sets its directory, extension and type name
// when it is built; resource lists overwrite the base path before every resource.
class CResourceLoader : public CMemWatch {
 public:
  CResourceLoader() = default;

  // element: the resource list's element, or null; load and explicitDir: the list's
  // defaults in force. The new resource is not registered anywhere yet.
  virtual CResourceBase* Create(const CStr& name, const CStr& fileName, const TiXmlElement* element, bool load,
                                bool explicitDir) = 0;
  // Deletes the resource (when there is one) and nulls the caller's pointer.
  virtual void Destroy(CResourceBase*& resource);

  // The file-name rule: the element's "Load"="False" defers loading (no other value forces
  // it), its "ExplicitDir" sets the explicit directory only when "True"; the file lies in
  // the base path, below the type's directory unless the directory is explicit, and takes
  // the type's extension unless withExtension is false.
  SResourceFile ResolveFile(const CStr& fileName, const TiXmlElement* element, bool load, bool explicitDir,
                            bool withExtension = true) const;

  // A null path is taken as "(null)".
  void SetBasePath(const char* path) { m_szBasePath = CStr(path); }
  void SetDirectory(const CStr& directory) { m_szDirectory = directory; }
  void SetExtension(const CStr& extension) { m_szExtension = extension; }
  void SetTypeName(const CStr& typeName) { m_szTypeName = typeName; }
  const CStr& GetBasePath() const { return m_szBasePath; }
  const CStr& GetDirectory() const { return m_szDirectory; }
  const CStr& GetExtension() const { return m_szExtension; }
  const CStr& GetTypeName() const { return m_szTypeName; }

 private:
  CStr m_szBasePath;
  CStr m_szDirectory;  // below the base path, with a trailing backslash, or empty
  CStr m_szExtension;  // with its dot, or empty
  CStr m_szTypeName;
};

}  // namespace Kestrom
