/*
 * Allocates the zero-filled save buffer (record rounded up to 8, plus the trailer) and frees it.
 */
#include "Fulcra/Save/CGameSave.h"

// For dataSize 13 the buffer is 16 + 8 = 24 bytes.
CGameSave::CGameSave(uint32_t dataSize, void** buffer)
    : m_nBufferSize(((dataSize + 7) & ~7u) + 8), m_pBuffer(new uint8_t[m_nBufferSize]()) {
  *buffer = m_pBuffer;
}

CGameSave::~CGameSave() { delete[] m_pBuffer; }
