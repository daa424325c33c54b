// Loading pictures through the imaging kit against the bare library calls on the same files (both
// read the file whole and decode from memory into RGBA), and
// measuring the sizes of a folder of 1000 pictures. The pictures are made at start in a temporary
// folder and removed at the end.

#include "pgt/ImageSize.h"
#include "platform/Image.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// MakeFiles fills these before the benchmarks run. The load benchmarks are handed the addresses of
// the three strings, not copies, so the strings must stay in place until the last run has ended.
fs::path g_dir;
std::string g_png, g_jpeg, g_gif;
std::vector<std::string> g_folder;

// Smooth colour with fine detail, like a photo or a rendered button, so every codec has work.
ob::Image Picture(int w, int h, bool alpha) {
  ob::Image image;
  image.Allocate(w, h);
  // The fixed seed makes the same pixels in every run, so figures from different runs rest on the
  // same pictures.
  std::uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The top four bits
      // give noise from 0 to 15: the first step from seed 7 gives 1025555898, whose noise is 3.
      seed = seed * 1664525u + 1013904223u;
      const int noise = static_cast<int>(seed >> 28);
      // Red and blue are masked to a byte, so they wrap instead of clamping: at x = 511 of 512,
      // red is 254 plus the noise, and noise 15 gives 269, stored as 13. With alpha asked for, the
      // eight leftmost columns are fully transparent and the rest opaque.
      image.setPixel(x, y,
                     {static_cast<std::uint8_t>((x * 255 / w + noise) & 0xFF), static_cast<std::uint8_t>(y * 255 / h),
                      static_cast<std::uint8_t>(((x + y) * 2 + noise) & 0xFF),
                      static_cast<std::uint8_t>(alpha && x < 8 ? 0 : 255)});
    }
  return image;
}

void MakeFiles() {
  const char* tmp = std::getenv("TMPDIR");
  g_dir = fs::path(tmp ? tmp : "/tmp") / ("ob-imaging-bench-" + std::to_string(::getpid()));
  fs::create_directories(g_dir / "folder");
  ob::Image big = Picture(512, 512, true);
  g_png = (g_dir / "big.png").string();
  g_jpeg = (g_dir / "big.jpg").string();
  g_gif = (g_dir / "big.gif").string();
  big.Save(g_png, ob::kImagePng);
  big.Save(g_jpeg, ob::kImageJpeg);
  big.Save(g_gif, ob::kImageGif);
  // This array and the next are read with the same index, i % 4, so their order must match or a
  // file would get the wrong extension.
  const ob::ImageFormat formats[] = {ob::kImagePng, ob::kImageGif, ob::kImageJpeg, ob::kImageBmp};
  const char* extensions[] = {".png", ".gif", ".jpg", ".bmp"};
  for (int i = 0; i < 1000; ++i) {
    // Widths and heights both run from 16 to 63. Picture 10 is 26 wide and 16 + 70 % 48 = 38 high,
    // and is saved as .jpg. Alpha goes to even numbers, which are the .png and .jpg files; the
    // .gif and .bmp ones are opaque.
    ob::Image small = Picture(16 + i % 48, 16 + (i * 7) % 48, i % 2 == 0);
    std::string path = (g_dir / "folder" / ("p" + std::to_string(i) + extensions[i % 4])).string();
    small.Save(path, formats[i % 4]);
    g_folder.push_back(path);
  }
}

// The bare calls: what a program would write against each library to get RGBA pixels, fed the way
// the kit feeds them (the file read whole into memory, then decoded from there), so the two differ
// only by the kit's own work.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  // An empty file, or a size that ftell could not tell, leaves the buffer empty and makes the
  // function return false without calling fread.
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  const bool ok = size > 0 && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return ok;
}

// A reading position over bytes owned by the caller, whose buffer must outlive the decoder. Both
// callbacks keep pos at or below size, so size - pos cannot wrap.
struct MemoryIn {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void PngFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* in = static_cast<MemoryIn*>(png_get_io_ptr(png));
  // libpng expects exactly count bytes and has no way to take fewer. png_error does not return: it
  // jumps to the setjmp point in BarePng.
  if (count > in->size - in->pos) png_error(png, "read past end");
  std::memcpy(out, in->data + in->pos, count);
  in->pos += count;
}

int GifFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* in = static_cast<MemoryIn*>(gif->UserData);
  // Near the end it hands over what is left and returns that number: asked for 255 bytes with 10
  // remaining, it copies 10. giflib takes the short count as a read error.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), in->size - in->pos);
  std::memcpy(out, in->data + in->pos, n);
  in->pos += n;
  return static_cast<int>(n);
}

bool BarePng(const std::string& path, std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(path, bytes)) return false;
  MemoryIn in{bytes.data(), bytes.size(), 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &in, PngFromMemory);
  png_read_info(png, info);
  // From here to the filler, each PNG kind is brought to four bytes a pixel: palette and low-bit
  // grey are expanded, 16-bit samples cut to 8, grey turned into RGB, and an opaque alpha added
  // where there is none. The buffer size below depends on it.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transformations, as it fixes the row layout they lead to.
  png_read_update_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Widening w first makes the whole product a size_t; in 32 bits it could overflow for a large
  // picture.
  pixels.resize(static_cast<std::size_t>(w) * h * 4);
  std::vector<png_bytep> rows(h);
  // Rows point into one unbroken block, w * 4 bytes apart, so at width 512 row 1 starts at byte
  // 2048.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool BareJpeg(const std::string& path, std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(path, bytes)) return false;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Set after the header is read, which chooses a default, and before decompression starts, which
  // fixes the output. This libjpeg-turbo format writes four bytes a pixel with alpha 255.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  pixels.resize(static_cast<std::size_t>(cinfo.output_width) * cinfo.output_height * 4);
  // jpeg_read_scanlines advances output_scanline itself, so the row address is worked out afresh
  // from it each time. All lines must be read before jpeg_finish_decompress.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The first frame, line by line, as the kit reads it (DGifSlurp would also keep every frame and
// extension block, work the kit does not do). The bench picture is not interlaced.
bool BareGif(const std::string& path, std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWhole(path, bytes)) return false;
  MemoryIn in{bytes.data(), bytes.size(), 0};
  int err = 0;
  GifFileType* gif = DGifOpen(&in, GifFromMemory, &err);
  if (!gif) return false;
  // Stays false if the file ends, or a record fails, before an image is found.
  bool ok = false;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR || type == TERMINATE_RECORD_TYPE) break;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) break;
      // The remaining sub-blocks must be read through to the end, where ext becomes null, or the
      // next record would be looked for in the middle of this extension.
      while (ext && DGifGetExtensionNext(gif, &ext) != GIF_ERROR) {
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) == GIF_ERROR) break;
    const GifImageDesc& frame = gif->Image;
    // A frame's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    // giflib stops at palette indices; the colours are one look-up in a table of all 256.
    std::uint8_t palette[256][4] = {};
    // Indices beyond the table, or all of them when there is no table, keep the zero entry, which
    // is transparent black. With 256 entries any index byte is within range.
    for (int i = 0; map && i < map->ColorCount && i < 256; ++i) {
      palette[i][0] = map->Colors[i].Red;
      palette[i][1] = map->Colors[i].Green;
      palette[i][2] = map->Colors[i].Blue;
      palette[i][3] = 255;
    }
    pixels.resize(static_cast<std::size_t>(frame.Width) * frame.Height * 4);
    std::vector<GifByteType> line(static_cast<std::size_t>(frame.Width));
    ok = true;
    for (int y = 0; y < frame.Height && ok; ++y) {
      ok = DGifGetLine(gif, line.data(), frame.Width) != GIF_ERROR;
      std::uint8_t* dst = pixels.data() + static_cast<std::size_t>(y) * frame.Width * 4;
      for (int x = 0; x < frame.Width; ++x, dst += 4) std::memcpy(dst, palette[line[x]], 4);
    }
    break;
  }
  // Closing frees the colour tables that frame and map refer to, so it comes after their last use.
  // Every path after a successful open ends here.
  DGifCloseFile(gif, &err);
  return ok;
}

// The decoder is a template argument, so each library gets its own instance of the same timing
// loop.
template <bool (*Bare)(const std::string&, std::vector<std::uint8_t>&)>
void BM_Bare(benchmark::State& state, const std::string* path) {
  // Kept across passes, so after the first one resize finds the room already there. The file
  // itself is read again in every pass.
  std::vector<std::uint8_t> pixels;
  for (auto _ : state) {
    if (!Bare(*path, pixels)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_Kit(benchmark::State& state, const std::string* path) {
  for (auto _ : state) {
    // A new image for every pass, so its set-up and release are part of the measured time.
    ob::Image image;
    if (!image.Load(*path)) state.SkipWithError(image.lastError().c_str());
    benchmark::DoNotOptimize(image.bits());
  }
}

void BM_SizeOfFolder(benchmark::State& state) {
  for (auto _ : state) {
    int w = 0, h = 0;
    for (const std::string& path : g_folder) {
      if (!ob::GetImageSize(path, w, h)) state.SkipWithError("no size");
      benchmark::DoNotOptimize(w + h);
    }
  }
  // Counts pictures, not passes, so the rate can be compared directly with that of BM_DecodeFolder
  // over the same folder.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g_folder.size()));
}

// For comparison: the sizes learnt by decoding every picture whole.
void BM_DecodeFolder(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : g_folder) {
      ob::Image image;
      if (!image.Load(path)) state.SkipWithError(image.lastError().c_str());
      benchmark::DoNotOptimize(image.width());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(g_folder.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the options it knows; anything left over ends the program before any
  // files are made.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MakeFiles();
  benchmark::RegisterBenchmark("Load/png/bare", BM_Bare<BarePng>, &g_png);
  benchmark::RegisterBenchmark("Load/png/kit", BM_Kit, &g_png);
  benchmark::RegisterBenchmark("Load/jpeg/bare", BM_Bare<BareJpeg>, &g_jpeg);
  benchmark::RegisterBenchmark("Load/jpeg/kit", BM_Kit, &g_jpeg);
  benchmark::RegisterBenchmark("Load/gif/bare", BM_Bare<BareGif>, &g_gif);
  benchmark::RegisterBenchmark("Load/gif/kit", BM_Kit, &g_gif);
  benchmark::RegisterBenchmark("Folder1000/size", BM_SizeOfFolder);
  benchmark::RegisterBenchmark("Folder1000/decode", BM_DecodeFolder);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With an error code, a failed removal does not throw and the program still returns 0.
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  return 0;
}
