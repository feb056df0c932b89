#include "Framework/Resources/ksResourceBase.h"

#include "Fulcra/Core/Error.h"

namespace Kestrom {

CResourceBase::CResourceBase(const CStr& path) : m_szPath(path), m_pGroupKey(nullptr), m_pNameKey(nullptr) {}

bool CResourceBase::IsLoaded() const { return true; }

void CResourceBase::Unload() { FATAL("Not supported"); }

void CResourceBase::Load() { FATAL("Not supported"); }

const char* CResourceBase::GetTypeName() const { return nullptr; }

}  // namespace Kestrom
