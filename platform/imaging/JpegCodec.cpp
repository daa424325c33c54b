/*
 * Decodes and encodes JPEG through libjpeg, and finds a picture's size by walking the markers
 * itself. DecodeJpeg runs in two stages, ReadHeader and then ReadPixels, so that the size can be
 * checked and the image allocated in between. DecodeJpeg and EncodeJpeg own the library state and
 * the buffers, while the helpers they call set the jump target and return false when the library
 * gives up, leaving the reason in JpegError.
 */
#include "platform/imaging/Codecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

// libjpeg reports errors through error_exit, which jumps back here. Every function that calls
// setjmp keeps only trivially destructible locals; buffers belong to the callers.

namespace ob::imaging {

namespace {

// A progressive file may hold any number of scans; each costs a pass over the whole picture.
constexpr int kMaxScans = 1000;

// pub must stay the first member: the callbacks get a pointer to it from libjpeg and cast that to
// the whole struct.
struct JpegError {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX + 64];
  bool endOfFile;
};

// libjpeg requires that error_exit does not return. The message is formatted before the jump,
// while cinfo still holds the error's details.
void OnErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  // Negative levels are warnings and the rest are trace messages, which are dropped. Of the
  // warnings, only the early end of data makes decoding fail; others are just counted.
  if (level < 0) {
    // A file cut short is decoded to grey by the library; we treat it as damaged.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) err->endOfFile = true;
    cinfo->err->num_warnings++;
  }
}

void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "too many scans");
    std::longjmp(err->jump, 1);
  }
}

void InstallErrors(JpegError& err) {
  // Fills in the whole table of handlers, so our own have to be set after it.
  jpeg_std_error(&err.pub);
  err.pub.error_exit = OnErrorExit;
  err.pub.emit_message = OnMessage;
  err.message[0] = 0;
  err.endOfFile = false;
}

bool ReadHeader(j_decompress_ptr cinfo, JpegError* err, const std::uint8_t* data, std::size_t size) {
  // A jump is valid only while the function that called setjmp is still running, so each stage
  // sets its own target before its first library call.
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(err->message, sizeof err->message, "no picture in the file");
    return false;
  }
  // libjpeg turns YCCK into CMYK but does not turn CMYK into RGB, so both come out as CMYK and
  // CmykToRgba finishes the work. Other pictures are asked for as RGBA directly.
  if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
    cinfo->out_color_space = JCS_CMYK;
  else
    cinfo->out_color_space = JCS_EXT_RGBA;
  return true;
}

// Adobe writes CMYK inverted; others write it plain.
void CmykToRgba(const std::uint8_t* in, std::uint8_t* out, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 4) {
    int c = in[0], m = in[1], y = in[2], k = in[3];
    if (!inverted) {
      c = 255 - c;
      m = 255 - m;
      y = 255 - y;
      k = 255 - k;
    }
    // By now 255 means no ink. Adding 127 rounds to the nearest value: c = 200 and k = 200 give
    // 40127 / 255 = 157.
    out[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
    out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
    out[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    out[3] = 255;
  }
}

bool ReadPixels(j_decompress_ptr cinfo, JpegError* err, Image* image, std::uint8_t* cmykRow) {
  if (setjmp(err->jump)) return false;
  jpeg_start_decompress(cinfo);
  // The rows are written straight into image, so its size must match what the library is about to
  // deliver.
  if (static_cast<int>(cinfo->output_width) != image->width() ||
      static_cast<int>(cinfo->output_height) != image->height()) {
    std::snprintf(err->message, sizeof err->message, "unexpected picture size");
    return false;
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    int y = static_cast<int>(cinfo->output_scanline);
    if (cmykRow) {
      JSAMPROW row = cmykRow;
      jpeg_read_scanlines(cinfo, &row, 1);
      CmykToRgba(cmykRow, image->scanLine(y), cinfo->output_width, cinfo->saw_Adobe_marker);
    } else {
      JSAMPROW row = image->scanLine(y);
      jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Stops at the first sign of missing data instead of filling the remaining rows with made-up
    // ones. The check after jpeg_finish_decompress catches an end found only there.
    if (err->endOfFile) return false;
  }
  jpeg_finish_decompress(cinfo);
  return !err->endOfFile;
}

// The null buffer tells jpeg_mem_dest to allocate one itself. The final pointer and size are set
// by jpeg_finish_compress.
struct Output {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

bool WriteJpeg(j_compress_ptr cinfo, JpegError* err, const Image* image, Output* out) {
  if (setjmp(err->jump)) return false;
  jpeg_create_compress(cinfo);
  jpeg_mem_dest(cinfo, &out->buffer, &out->size);
  cinfo->image_width = static_cast<JDIMENSION>(image->width());
  cinfo->image_height = static_cast<JDIMENSION>(image->height());
  cinfo->input_components = 4;
  cinfo->in_color_space = JCS_EXT_RGBA;
  // Chooses the file's colour space from in_color_space, so that must be set before, and the
  // quality after, or the defaults would overwrite it. The alpha channel is not stored.
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, 90, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image->scanLine(static_cast<int>(cinfo->next_scanline)));
    jpeg_write_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_compress(cinfo);
  return true;
}

}  // namespace

bool ProbeJpeg(ByteReader& in, ImageSize& size, std::string& error) {
  std::uint64_t pos = 2;
  const std::uint64_t end = in.size();
  std::uint8_t b[8];
  while (pos + 4 <= end) {
    if (!in.ReadAt(pos, b, 2)) break;
    if (b[0] != 0xFF) {
      error = "The JPEG file is damaged before its frame header.";
      return false;
    }
    // Any number of 0xFF bytes may precede a marker code; moving by one tries the next byte as the
    // code.
    if (b[1] == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    const std::uint8_t marker = b[1];
    // These markers stand alone, with no length field behind them.
    if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    // The frame header has to come before the first scan or the end of the picture, so the search
    // stops here.
    if (marker == 0xD9 || marker == 0xDA) break;
    if (!in.ReadAt(pos + 2, b, 2)) break;
    const std::uint32_t length = Be16(b);
    if (length < 2) break;
    // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but do not start a frame.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 8 || !in.ReadAt(pos + 4, b, 6)) break;
      if (marker == 0xC3 || marker == 0xC7 || marker == 0xCB || marker == 0xCF || b[0] != 8) {
        error = "The JPEG picture uses a kind of coding that is not supported.";
        return false;
      }
      // Height comes before width: after the precision byte, 01 E0 02 80 means 480 high and 640
      // wide.
      size.height = Be16(b + 1);
      size.width = Be16(b + 3);
      return CheckSize(size.width, size.height, error);
    }
    // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
    // leads to 20.
    pos += 2 + length;
  }
  error = "The JPEG file has no frame header.";
  return false;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
  jpeg_decompress_struct cinfo;
  // Zeroed so that Destroy finds no memory manager to release if creation fails early.
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegError err;
  InstallErrors(err);
  cinfo.err = &err.pub;
  jpeg_progress_mgr progress;
  progress.progress_monitor = OnProgress;
  struct Destroy {
    jpeg_decompress_struct* cinfo;
    ~Destroy() { jpeg_destroy_decompress(cinfo); }
  } destroy{&cinfo};
  if (!ReadHeader(&cinfo, &err, data, size)) {
    error = std::string("The JPEG picture cannot be read: ") + err.message + ".";
    return false;
  }
  // jpeg_create_decompress clears the struct except for a few fields, so a monitor set before
  // ReadHeader would be lost, and with it the limit on scans.
  cinfo.progress = &progress;
  if (!CheckSize(cinfo.image_width, cinfo.image_height, error)) return false;
  Image image;
  if (!image.Allocate(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height))) {
    error = image.lastError();
    return false;
  }
  // The row buffer lives here because a jump out of ReadPixels would skip the destructor of a
  // vector declared there.
  std::vector<std::uint8_t> cmyk;
  if (cinfo.out_color_space == JCS_CMYK) cmyk.resize(static_cast<std::size_t>(cinfo.image_width) * 4);
  if (!ReadPixels(&cinfo, &err, &image, cmyk.empty() ? nullptr : cmyk.data())) {
    error = err.endOfFile ? std::string("The JPEG picture is cut short.")
                          : std::string("The JPEG picture is damaged: ") + err.message + ".";
    return false;
  }
  out = std::move(image);
  return true;
}

bool EncodeJpeg(const Image& image, std::string& out, std::string& error) {
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  JpegError err;
  InstallErrors(err);
  cinfo.err = &err.pub;
  Output buffer;
  struct Destroy {
    jpeg_compress_struct* cinfo;
    Output* buffer;
    ~Destroy() {
      jpeg_destroy_compress(cinfo);
      std::free(buffer->buffer);
    }
  } destroy{&cinfo, &buffer};
  if (!WriteJpeg(&cinfo, &err, &image, &buffer)) {
    error = std::string("The JPEG picture cannot be written: ") + err.message + ".";
    return false;
  }
  out.assign(reinterpret_cast<const char*>(buffer.buffer), buffer.size);
  return true;
}

}  // namespace ob::imaging
