// JPEG decoding through libjpeg, whose errors come back to C++ by longjmp before we throw.
#include "Jpeg.h"

#include "DiskFiles.h"
#include "PictureFiles.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs <cstdio> first; windows.h, lean, brings no "boolean" to clash with libjpeg's.
#include <jpeglib.h>
#include <jerror.h>

EJPEG::EJPEG(int ErrorCode) : Exception("JPEG error #" + std::to_string(ErrorCode)), errorCode_(ErrorCode) {}

namespace {

constexpr int kQuantisedColours = 236;
// Enough for a progressive picture of the largest size we accept, which keeps
// every coefficient of all three components in memory.
constexpr long kMaxDecoderMemory = 320L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg expects error_exit never to return; we must not throw through its C
// frames either, so we jump back to the frame that called it.
[[noreturn]] void ErrorExit(j_common_ptr Info) { longjmp(reinterpret_cast<ErrorManager*>(Info->err)->jump, 1); }

// Warnings (a truncated or slightly damaged stream) are tolerated silently, as
// libjpeg intends; nothing is ever printed.
void OutputMessage(j_common_ptr) {}

bool ScreenHasFewColours() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits <= 8;
}

struct Decoded {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
};

// Everything between setjmp and the return stays plain: no object is built
// here whose destructor a longjmp could skip. Returns 0 or libjpeg's error number.
int Decode(FILE* File, bool FewColours, Decoded& Out) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    std::vector<uint8_t>& pixels = Out.pixels;
    std::vector<JSAMPLE> row;  // declared before setjmp, so it lives across the jump
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = ErrorExit;
    errors.pub.output_message = OutputMessage;
    if (setjmp(errors.jump)) {
        const int code = errors.pub.msg_code;
        jpeg_destroy_decompress(&info);
        return code;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_stdio_src(&info, File);
    jpeg_read_header(&info, TRUE);
    if (info.image_width > unsigned(kMaxPictureSide) || info.image_height > unsigned(kMaxPictureSide)) {
        jpeg_destroy_decompress(&info);
        return JERR_IMAGE_TOO_BIG;
    }

    const bool gray = info.jpeg_color_space == JCS_GRAYSCALE;
    info.dct_method = JDCT_ISLOW;
    info.do_block_smoothing = TRUE;
    info.scale_num = 1;
    info.scale_denom = 1;
    info.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    info.quantize_colors = (gray || FewColours) ? TRUE : FALSE;
    info.desired_number_of_colors = kQuantisedColours;
    jpeg_start_decompress(&info);

    const int width = int(info.output_width), height = int(info.output_height);
    const int bitCount = info.quantize_colors ? 8 : 32;
    const size_t stride = (size_t(width) * bitCount + 31) / 32 * 4;
    pixels.assign(stride * height, 0);
    row.resize(size_t(width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW target = info.quantize_colors ? pixels.data() + stride * y : row.data();
        jpeg_read_scanlines(&info, &target, 1);
        if (info.quantize_colors) continue;
        uint8_t* dst = pixels.data() + stride * y;
        for (int x = 0; x < width; ++x) {
            dst[4 * x] = row[3 * x + 2];
            dst[4 * x + 1] = row[3 * x + 1];
            dst[4 * x + 2] = row[3 * x];
        }
    }
    if (info.quantize_colors) {
        Out.palette.resize(info.actual_number_of_colors);
        for (int i = 0; i < info.actual_number_of_colors; ++i) {
            const bool mono = info.out_color_components == 1;
            Out.palette[i].rgbRed = info.colormap[0][i];
            Out.palette[i].rgbGreen = info.colormap[mono ? 0 : 1][i];
            Out.palette[i].rgbBlue = info.colormap[mono ? 0 : 2][i];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    Out.width = width;
    Out.height = height;
    Out.bitCount = bitCount;
    return 0;
}

}  // namespace

void TJPEGImage::LoadFromFile(const std::string& FileName) {
    FILE* file = OpenDiskStream(FileName);
    if (!file) throw EFOpenError(FileName);
    Decoded decoded;
    const int error = Decode(file, ScreenHasFewColours(), decoded);
    std::fclose(file);
    if (error) throw EJPEG(error);
    width_ = decoded.width;
    height_ = decoded.height;
    bitCount_ = decoded.bitCount;
    palette_ = std::move(decoded.palette);
    pixels_ = std::move(decoded.pixels);
}

HBITMAP TJPEGImage::CreateBitmap() const {
    if (width_ <= 0 || height_ <= 0) return nullptr;
    void* bits = nullptr;
    HBITMAP bitmap = CreateTopDownDib(width_, height_, bitCount_, palette_.data(), int(palette_.size()), &bits);
    if (bitmap) std::memcpy(bits, pixels_.data(), pixels_.size());
    return bitmap;
}
