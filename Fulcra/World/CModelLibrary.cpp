/*
 * Hands out shared models keyed by a key made from their full path. A hit adds a reference; a miss
 * builds the model, whose constructor gives it its first reference, and stores it in the map.
 */
#include "Fulcra/World/CModelLibrary.h"

#include "Fulcra/Core/CStr.h"
#include "Fulcra/World/CModel.h"
#include "Fulcra/World/ModelKey.h"

CModelLibrary::CModelLibrary() : m_Models(kBucketCount) { s_pInstance = this; }

CModelLibrary::~CModelLibrary() {
  m_Models.Clear();
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CModelLibrary::SetDirectory(const char* directory) {
  AppendBackslash(m_szDirectory, sizeof(m_szDirectory), directory);
}

CModel* CModelLibrary::GetModel(const char* name) {
  char path[512];
  SCharBuf(path).Format("%s%s.bmo", m_szDirectory, name);
  char key[1024];
  // The key, not the bare name, decides sharing, so one name under two directories gives two
  // models.
  MakeModelKey(path, key);
  if (CModel* model = m_Models.FindValue(key)) {
    ++model->m_nRefCount;
    return model;
  }
  CModel* model = new CModel(key, path);
  m_Models.InsertFront(key, model);
  return model;
}

void CModelLibrary::ReleaseModel(CModel* model) {
  // The map owns its models, so removing the entry deletes the model.
  if (--model->m_nRefCount <= 0) m_Models.Remove(model->GetKey());
}
