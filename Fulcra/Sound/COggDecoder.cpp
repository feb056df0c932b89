/*
 * Wraps libvorbisfile to read an Ogg Vorbis file through caller-supplied callbacks and turn it
 * into PCM. Open gets a handle from the open callback, and Rewind (re)opens the Vorbis stream from
 * byte 0. Decode then pulls bytes until the request is filled or the stream ends, setting the end
 * flag that streaming callers test. Close frees the Vorbis state and then closes the file through
 * the close callback, and the destructor does the same.
 */
#include "Fulcra/Sound/COggDecoder.h"

#include <cstdio>

#include "Fulcra/Core/Error.h"
#include "Fulcra/Sound/DebugOutput.h"

namespace {

// A hole is data lost to a damaged page: decoding goes on after it, unless the stream is
// nothing but holes.
const int kMaxHolesInARow = 16;

// Gives text only for the read errors worth logging and null for anything else, such as the end of
// the stream (0), on which Decode stops without a message.
const char* DescribeReadError(long result) {
  switch (result) {
    case OV_HOLE:
      return "indicates there was an interruption in the data. (one of: garbage between pages, loss of sync "
             "followed by recapture, or a corrupt page)";
    case OV_EBADLINK:
      return "indicates that an invalid stream section was supplied to libvorbisfile, or the requested link is "
             "corrupt";
    case OV_EINVAL:
      return "indicates the initial file headers couldn't be read or are corrupt, or that the initial open call "
             "for vf failed.";
    default:
      return nullptr;
  }
}

// Why libvorbisfile would not open a stream.
const char* DescribeOpenError(int result) {
  switch (result) {
    case OV_EREAD:
      return "it can't be read";
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis stream (damaged, or of another kind)";
    case OV_EVERSION:
      return "a Vorbis version this reader doesn't know";
    case OV_EBADHEADER:
      return "damaged Vorbis headers";
    default:
      return "a damaged stream";
  }
}

}  // namespace

COggDecoder::COggDecoder(const AudioFileCallbacks& callbacks) : m_File(), m_Callbacks(callbacks) {}

COggDecoder::~COggDecoder() { Close(); }

bool COggDecoder::Open(const char* name) {
  if (m_pHandle) Close();
  m_szName = name;
  m_szOpenFailure.clear();
  if (!m_Callbacks.open(name, &m_pHandle)) {
    // The handle is cleared so that a failed open leaves nothing for Rewind or CloseFile to act
    // on.
    m_pHandle = nullptr;
    m_szOpenFailure = "No such file: " + m_szName;
    return false;
  }
  Rewind();
  return m_bOpen;
}

void COggDecoder::Rewind() {
  if (!m_pHandle) return;
  m_bEnd = false;
  // The previous stream's state is freed first; without close callbacks this leaves the file open.
  if (m_bOpen) ov_clear(&m_File);
  m_bOpen = false;
  // libvorbisfile is given only a read callback, so it can't seek by itself; starting over depends
  // on this seek back to byte 0 before the stream is reopened.
  m_Callbacks.seek(m_pHandle, 0, SEEK_SET);
  const ov_callbacks readOnly = {m_Callbacks.read, nullptr, nullptr, nullptr};
  const int result = ov_open_callbacks(m_pHandle, &m_File, nullptr, 0, readOnly);
  if (result == 0) {
    m_bOpen = true;
    return;
  }
  m_szOpenFailure = m_szName + ": " + DescribeOpenError(result);
  ASSERT(false, "failed ov_open_callbacks: %s", m_szOpenFailure.c_str());
  // Closing the file clears the handle, so later Rewind calls do nothing until an Open succeeds.
  CloseFile();
}

int COggDecoder::Decode(void* destination, int size) {
  if (!m_bOpen) {
    DebugOutput("%s", "Can't decode an OGG without opening it first!");
    return 0;
  }
  char* bytes = static_cast<char*>(destination);
  int done = 0;
  int holes = 0;
  while (done < size) {
    int section = 0;
    // The arguments 0, 2, 1 ask for little-endian, 2-byte, signed samples; a positive result is
    // the number of bytes written, which may be fewer than asked.
    const long result = ov_read(&m_File, bytes + done, size - done, 0, 2, 1, &section);
    if (result > 0) {
      done += static_cast<int>(result);
      holes = 0;
      continue;
    }
    if (const char* text = DescribeReadError(result)) DebugOutput("error reading OGG(ov_read failed)\n:[%s]", text);
    // Holes count only when they come in a row, because a successful read resets the count; with
    // kMaxHolesInARow at 16, the 17th hole in a row ends decoding.
    if (result == OV_HOLE && ++holes <= kMaxHolesInARow) continue;
    // Any other failure ends a damaged stream here just as a finished one ends.
    m_bEnd = true;
    break;
  }
  return done;
}

void COggDecoder::GetInfo(int* channels, int* rate) {
  if (!channels || !rate) {
    ASSERT(false, "COggDecoder::GetInfo() - don't pass 0 pointers!");
    return;
  }
  // Link -1 asks for the current link's info; when the stream isn't open, both outputs are 0.
  const vorbis_info* info = m_bOpen ? ov_info(&m_File, -1) : nullptr;
  *channels = info ? info->channels : 0;
  *rate = info ? static_cast<int>(info->rate) : 0;
}

void COggDecoder::Close() {
  if (!m_bOpen) return;
  ov_clear(&m_File);
  m_bOpen = false;
  CloseFile();
}

void COggDecoder::CloseFile() {
  if (m_pHandle) m_Callbacks.close(m_pHandle);
  m_pHandle = nullptr;
}
