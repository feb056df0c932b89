#include "Framework/Resources/ksJpegStream.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// jerror.h after jpeglib.h, which it needs
#include <jerror.h>

#include "Fulcra/Core/ContentBudget.h"
#include "Fulcra/Program/CloseRequest.h"

namespace {

// libjpeg reports through these. Its error exit must not return, and ending the program
// from inside the library would leave the caller no say: it jumps back to the decode,
// which cleans up and hands the text to its caller.
struct SErrorManager {
  jpeg_error_mgr base;  // first, so that libjpeg's pointer to it is a pointer to the whole
  jmp_buf jump;
  char text[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  SErrorManager* errors = reinterpret_cast<SErrorManager*>(info->err);
  errors->base.format_message(info, errors->text);
  longjmp(errors->jump, 1);
}

// Level -1 is a warning about corrupt data: a truncated or damaged stream would otherwise
// decode half grey without a word. Higher levels are trace messages.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0) JumpOut(info);
}

void PrintNothing(j_common_ptr) {}

const char* Refusal(const jpeg_decompress_struct& info, EJpegScans scans) {
  if (scans == EJpegScans::SequentialHuffman && info.progressive_mode) return "progressive streams are not read";
  if (scans == EJpegScans::SequentialHuffman && info.arith_code) return "arithmetic-coded streams are not read";
  if (info.data_precision != 8) return "only 8-bit samples are read";
  if (info.num_components != 3 || info.out_color_space != JCS_RGB)
    return "only pictures of three colour components are read";
  if (info.image_width > uint32_t(kJpegSideLimit) || info.image_height > uint32_t(kJpegSideLimit)) {
    return "the picture is larger than 8192 texels on a side";
  }
  return nullptr;
}

// The library's state for one decode. It lives in the caller of the routine that calls
// setjmp, so that what the library changed in it is still there after the jump back.
struct SDecodeState {
  jpeg_decompress_struct info;
  SErrorManager errors;
};

// No object with a destructor may live between setjmp and the library's calls. A picture past
// the budget is refused (fatal) once the library has let go of it.
bool Decode(const uint8_t* data, size_t size, EJpegScans scans, IJpegRowTarget& target, const char* name,
            SDecodeState& state, const char*& refusal) {
  jpeg_decompress_struct& info = state.info;
  SErrorManager& errors = state.errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = JumpOut;
  errors.base.emit_message = OnMessage;
  errors.base.output_message = PrintNothing;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  const uint32_t width = info.image_width, height = info.image_height;
  if (!FitsContentBudget(EContentMeasure::PictureTexels, uint64_t{width} * height)) {
    jpeg_destroy_decompress(&info);
    CheckPictureBudget(name, width, height);  // fatal
  }
  refusal = Refusal(info, scans);
  if (!refusal) refusal = target.Start(int32_t(info.image_width), int32_t(info.image_height));
  if (refusal) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    EndIfCloseRequested();
    const int32_t y = int32_t(info.output_scanline);
    JSAMPROW row = target.Row(y);
    if (jpeg_read_scanlines(&info, &row, 1) != 1) ERREXIT(&info, JERR_INPUT_EOF);
    target.RowDone(y);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool ReadJpegStream(const uint8_t* data, size_t size, EJpegScans scans, IJpegRowTarget& target, const char* name,
                    std::string& reason) {
  SDecodeState state;
  memset(&state, 0, sizeof(state));
  const char* refusal = nullptr;
  if (Decode(data, size, scans, target, name, state, refusal)) return true;
  reason = refusal ? refusal : state.errors.text;
  return false;
}
