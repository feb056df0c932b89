#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where one decode puts its texels: told the picture's size once the stream's header is
// read, then asked for each row, top row first. Rows hold width texels of B, G, R, A
// (A = 255).
class IJpegRowTarget {
 public:
  virtual ~IJpegRowTarget() = default;
  // Null accepts a picture of this size; otherwise the reason it is refused.
  virtual const char* Start(int32_t width, int32_t height) = 0;
  virtual uint8_t* Row(int32_t y) = 0;
  virtual void RowDone(int32_t y) { (void)y; }
};

// Pictures larger than this on a side are refused before anything is allocated for them.
const int32_t kJpegSideLimit = 8192;

enum class EJpegScans {
  SequentialHuffman,  // baseline-like streams only: no progressive or arithmetic-coded scans
  Any,
};

// Decodes one whole JPEG stream held in memory. Only 8-bit pictures of three colour
// components that decode to RGB are read. False when the stream is refused or damaged,
// with the reason (libjpeg's own text for damage; its warnings about corrupt data count as
// damage) in `reason`; libjpeg never prints anything and never ends the program. A picture
// past the content budget is fatal, naming the stream by `name`, before the target is told.
bool ReadJpegStream(const uint8_t* data, size_t size, EJpegScans scans, IJpegRowTarget& target, const char* name,
                    std::string& reason);
