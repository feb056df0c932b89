#pragma once

#include <vorbis/vorbisfile.h>

#include <string>

#include "Fulcra/Core/CMemWatch.h"
#include "Fulcra/Sound/AudioFileCallbacks.h"

// Decodes an Ogg Vorbis file, read through the audio file callbacks, into 16-bit signed
// little-endian PCM. The stream is opened without seek callbacks, so it is read front to
// back and Rewind starts it over.
class COggDecoder : public CMemWatch {
 public:
  explicit COggDecoder(const AudioFileCallbacks& callbacks);
  ~COggDecoder() override;

  // False when the file can't be opened or isn't Ogg Vorbis; GetOpenFailure then says which.
  bool Open(const char* name);
  // Why the last Open failed: "No such file: <name>" or "<name>: <what is wrong with it>".
  const std::string& GetOpenFailure() const { return m_szOpenFailure; }
  void Rewind();
  // Bytes written, fewer than size at the end of the stream or after a decoding error. A
  // damaged page is skipped (its sound is lost) and decoding goes on after it.
  int Decode(void* destination, int size);
  void GetInfo(int* channels, int* rate);
  void Close();

  bool IsOpen() const { return m_bOpen; }
  bool IsAtEnd() const { return m_bEnd; }

 private:
  void CloseFile();

  OggVorbis_File m_File;
  std::string m_szName;
  std::string m_szOpenFailure;
  void* m_pHandle = nullptr;
  bool m_bOpen = false;
  bool m_bEnd = false;
  AudioFileCallbacks m_Callbacks;
};
