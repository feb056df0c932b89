/*
 * Gives each resource its path and a serial unique in the run, and supplies the base class's
 * default answers for the payload calls.
 */
#include "Framework/Resources/ksResourceBase.h"

#include <atomic>

#include "Fulcra/Core/Error.h"

namespace Kestrom {

namespace {

std::atomic<uint64_t> s_nLastSerial{0};

}  // namespace

CResourceBase::CResourceBase(const CStr& path)
    : m_szPath(path), m_pGroupKey(nullptr), m_pNameKey(nullptr), m_nSerial(++s_nLastSerial) {}

bool CResourceBase::IsLoaded() const { return true; }

void CResourceBase::Unload() { FATAL("Not supported"); }

void CResourceBase::Load() { FATAL("Not supported"); }

const char* CResourceBase::GetTypeName() const { return nullptr; }

}  // namespace Kestrom
