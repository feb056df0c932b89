/*
 * Adapts an open file of the file system to the input stream interface, forwarding each call to
 * the global file system; reads pass mustFill false, so a short read returns fewer bytes.
 */
#include "Fulcra/Core/CVFileStream.h"

#include <cstdint>

#include "Fulcra/Core/CVFS.h"

CVFileStream::CVFileStream(SVFSFile* file) : m_pVFS(CVFS::Get()), m_pFile(file) {}

CVFileStream::~CVFileStream() { m_pVFS->Close(m_pFile); }

uint32_t CVFileStream::Read(void* destination, uint32_t count) {
  return m_pVFS->Read(m_pFile, destination, count, false);
}

void CVFileStream::Rewind() { m_pVFS->Seek(m_pFile, 0); }

void CVFileStream::Seek(uint32_t position) { m_pVFS->Seek(m_pFile, position); }

void CVFileStream::Skip(int32_t delta) { m_pVFS->Skip(m_pFile, delta); }

// The file system counts from the end the other way: its offsets are 0 or negative.
void CVFileStream::SeekFromEnd(uint32_t offset) {
  // An offset above INT32_MAX can't be negated into int32_t, so it becomes INT32_MIN.
  m_pVFS->SeekFromEnd(m_pFile, offset > 0x7FFFFFFFu ? INT32_MIN : -static_cast<int32_t>(offset));
}

uint32_t CVFileStream::Tell() { return m_pVFS->Tell(m_pFile); }

uint32_t CVFileStream::GetSize() { return m_pVFS->GetSize(m_pFile); }
