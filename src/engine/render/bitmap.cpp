#include "engine/render/bitmap.h"

#include <SDL.h>
#include <malloc.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>

#include "engine/assets/file_reader.h"
#include "engine/host/sdl_library.h"
#include "engine/render/image_library.h"

namespace r47 {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr std::string_view PngSignature = "\x89PNG";
constexpr std::string_view JpegSignature = "\xFF\xD8";

Surface Own(SDL_Surface* surface) {
    if (!surface) {
        throw FormatError(Format("bad picture: {0}", std::string(Sdl().SDL_GetError())));
    }
    return {surface, Sdl().SDL_FreeSurface};
}

// A surface's rows run from the top down.
void* RowFromBottom(const SDL_Surface& surface, int y) {
    return static_cast<char*>(surface.pixels) + std::size_t(surface.h - 1 - y) * surface.pitch;
}

// A few bytes can claim a picture of gigabytes, so this is looked at before decoding.
void CheckPngSize(std::string_view bytes) {
    constexpr std::size_t WidthOffset = 16;
    for (std::size_t at = WidthOffset; at < WidthOffset + 8 && at + 4 <= bytes.size(); at += 4) {
        std::uint32_t side = 0;
        std::memcpy(&side, bytes.data() + at, sizeof side);
        if (SDL_SwapBE32(side) > Bitmap::MaxSide) {
            throw FormatError("bad picture: it is too large");
        }
    }
}

// The checksum of PNG chunks, by zlib's CRC-32, which takes several bytes a step.
std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(
        crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return SDL_SwapBE32(value);
}

// Walks the chunks from the header to the end, as a decoder would before it inflates them.
Vector2Int CheckPngChunks(std::string_view bytes) {
    constexpr std::string_view FullSignature = "\x89PNG\r\n\x1A\n";
    constexpr std::size_t SignatureSize = FullSignature.size();
    constexpr std::size_t HeaderSize = 13;
    const auto damaged = [] { return FormatError("bad picture: it is damaged"); };
    if (!bytes.starts_with(FullSignature)) {
        throw damaged();
    }
    Vector2Int size;
    bool ended = false;
    for (std::size_t at = SignatureSize; !ended;) {
        if (bytes.size() - at < 12) {
            throw damaged();
        }
        const std::size_t length = ReadBigEndian(bytes, at);
        if (length > bytes.size() - at - 12) {
            throw damaged();
        }
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view data = bytes.substr(at + 8, length);
        if ((at == SignatureSize) != (type == "IHDR")) {
            throw damaged();
        }
        if (type == "IHDR") {
            if (length != HeaderSize) {
                throw damaged();
            }
            size = Vector2Int(ReadBigEndian(data, 0), ReadBigEndian(data, 4));
            if (size.x < 1 || size.y < 1) {
                throw damaged();
            }
        }
        if (Crc(bytes.substr(at + 4, length + 4)) != ReadBigEndian(bytes, at + 8 + length)) {
            throw damaged();
        }
        ended = type == "IEND";
        at += length + 12;
    }
    return size;
}

// Once for the process, however many threads decode at once.
bool PrepareDecoders() {
#ifdef M_MMAP_THRESHOLD
    // Decoding makes and frees pictures and files of a quarter of a megabyte and more, on several
    // threads. Blocks that large go straight back to the system, rather than stay behind in the
    // heaps of those threads: the city's resident memory is 3 to 5 MB less for it.
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
    return true;
}

void PrepareOnce() { [[maybe_unused]] static const bool prepared = PrepareDecoders(); }

Surface Load(std::string_view bytes) {
    const bool png = bytes.starts_with(PngSignature);
    if (!png && !bytes.starts_with(JpegSignature)) {
        throw FormatError("bad picture: it is neither PNG nor JPEG");
    }
    if (png) {
        CheckPngSize(bytes);
    }
    PrepareOnce();
    SDL_RWops* stream = Sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const ScopeExit close([&] { Sdl().SDL_RWclose(stream); });
    return Own(png ? Images().IMG_LoadPNG_RW(stream) : Images().IMG_LoadJPG_RW(stream));
}

std::size_t AppendToString(SDL_RWops* stream, const void* data, std::size_t size,
                           std::size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
}

}  // namespace

Rgba Rgba::From(const Color& color) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0F) * 255 + 0.5F : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color Rgba::ToColor() const { return Color::FromBytes(r, g, b, a); }

Bitmap::Bitmap(int width, int height, Rgba fill) : width_(width), height_(height) {
    if (std::min(width, height) < 0 || std::max(width, height) > MaxSide) {
        throw RangeError(Format("a picture cannot be {0} by {1} pixels", width, height));
    }
    pixels_.assign(std::size_t(width) * height, fill);
}

namespace {

Surface DecodeSurface(std::string_view bytes) {
    Surface surface = Load(bytes);
    // A picture with alpha comes in the order of our pixels already, and needs no second copy.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface = Own(Sdl().SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    return surface;
}

// Whether the PNG library gives the pixels as the file stores them, as the other decoder does. For
// samples of 16 bits, or a gamma of the file's own, it would correct their brightness.
bool ReadsAsStored(std::string_view bytes) {
    constexpr std::size_t FirstChunk = 8;
    constexpr std::size_t BitDepth = FirstChunk + 8 + 8;
    if (bytes.size() <= BitDepth || static_cast<std::uint8_t>(bytes[BitDepth]) > 8) {
        return false;
    }
    for (std::size_t at = FirstChunk; bytes.size() - at >= 12;) {
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IDAT") {
            return true;
        }
        if (type == "gAMA") {
            return false;
        }
        const std::size_t length = ReadBigEndian(bytes, at);
        if (length > bytes.size() - at - 12) {
            return false;
        }
        at += length + 12;
    }
    return false;
}

// Straight into the pixels, the last row of the file first, with no copy of the picture between:
// several threads decode at once, and a page of the atlases is 13 MB.
void ReadPng(std::string_view bytes, Vector2Int size, std::span<Rgba> pixels) {
    CheckPngSize(bytes);
    PrepareOnce();
    png_image image{.version = PNG_IMAGE_VERSION};
    const ScopeExit free([&] { png_image_free(&image); });
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw FormatError(Format("bad picture: {0}", std::string(image.message)));
    }
    if (image.width != std::uint32_t(size.x) || image.height != std::uint32_t(size.y)) {
        throw FormatError("bad picture: its size changed");
    }
    image.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        throw FormatError(Format("bad picture: {0}", std::string(image.message)));
    }
}

// Where libpng fails, it jumps back to the last call below, which tells that it failed; no object
// with a destructor lives in those calls. Its message is kept for the error.
void FailReading(png_structp png, png_const_charp message) {
    auto* failure = static_cast<std::string*>(png_get_error_ptr(png));
    failure->assign(message);
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

struct MemoryFile {
    std::string_view bytes;
    std::size_t at = 0;
};

// A file read as libpng asks for it, through room of this size rather than in its small pieces.
struct StreamedFile {
    static constexpr std::size_t RoomBytes = 64 << 10;

    std::unique_ptr<FileStream> stream;
    std::vector<char> room;
    std::size_t at = 0;
    std::size_t end = 0;
    std::string failure;
};

void ReadFromMemory(png_structp png, png_bytep room, png_size_t count) {
    MemoryFile& file = *static_cast<MemoryFile*>(png_get_io_ptr(png));
    if (count > file.bytes.size() - file.at) {
        png_error(png, "the file ends too soon");
    }
    std::memcpy(room, file.bytes.data() + file.at, count);
    file.at += count;
}

// Gives whether it wrote all that was asked. A failure of the stream is kept for the error, since
// no exception may cross libpng.
bool ReadStreamed(StreamedFile& file, png_bytep room, png_size_t count) {
    try {
        while (count > 0) {
            if (file.at == file.end) {
                file.at = 0;
                file.end = file.stream->Read(file.room);
                if (file.end == 0) {
                    return false;
                }
            }
            const std::size_t part = std::min(count, file.end - file.at);
            std::memcpy(room, file.room.data() + file.at, part);
            file.at += part;
            room += part;
            count -= part;
        }
        return true;
    } catch (const std::exception& error) {
        file.failure = error.what();
        return false;
    }
}

void ReadFromStream(png_structp png, png_bytep room, png_size_t count) {
    StreamedFile& file = *static_cast<StreamedFile*>(png_get_io_ptr(png));
    if (!ReadStreamed(file, room, count)) {
        png_error(png, file.failure.empty() ? "the file ends too soon" : file.failure.c_str());
    }
}

}  // namespace

// The reader's state frees libpng's structures itself, so that a reader whose constructor
// throws, once they exist, leaves nothing behind.
struct PngRows::State {
    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (png) {
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        }
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryFile file;
    StreamedFile streamed;
    std::string failure;
};

namespace {

bool BeginRows(PngRows::State& state, png_uint_32& width, png_uint_32& height) {
    png_structp png = state.png;
    png_infop info = state.info;
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const bool streamed = state.streamed.stream != nullptr;
    if (streamed) {
        png_set_read_fn(png, &state.streamed, ReadFromStream);
    } else {
        png_set_read_fn(png, &state.file, ReadFromMemory);
    }
    // Every chunk's checksum, the compressed pixels' among them, is still tested; the compressed
    // stream's own checksum of the pixels adds nothing to that, and costs a pass over them.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * sizeof(Rgba)) {
        png_error(png, "its pixels are not of four bytes");
    }
    return true;
}

bool ReadRows(png_structp png, Rgba* last, std::size_t width, int count) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (int row = 0; row < count; ++row) {
        png_read_row(png, reinterpret_cast<png_bytep>(last - row * width), nullptr);
    }
    return true;
}

void CopyRows(const SDL_Surface& surface, std::span<Rgba> pixels) {
    for (int y = 0; y < surface.h; ++y) {
        std::memcpy(&pixels[std::size_t(y) * surface.w], RowFromBottom(surface, y),
                    surface.w * sizeof(Rgba));
    }
}

}  // namespace

Bitmap Bitmap::Decode(std::string_view bytes) {
    const Surface surface = DecodeSurface(bytes);
    Bitmap bitmap(surface->w, surface->h);
    CopyRows(*surface, bitmap.pixels_);
    return bitmap;
}

void Bitmap::DecodeInto(std::string_view bytes, Vector2Int size, std::span<Rgba> pixels) {
    if (pixels.size() != std::size_t(std::max(size.x, 0)) * std::max(size.y, 0)) {
        throw FormatError("bad picture: its size changed");
    }
    if (bytes.starts_with(PngSignature) && ReadsAsStored(bytes)) {
        return ReadPng(bytes, size, pixels);
    }
    const Surface surface = DecodeSurface(bytes);
    if (surface->w != size.x || surface->h != size.y) {
        throw FormatError("bad picture: its size changed");
    }
    CopyRows(*surface, pixels);
}

std::optional<Vector2Int> Bitmap::SizeOf(std::string_view bytes) {
    if (!bytes.starts_with(PngSignature)) {
        return std::nullopt;
    }
    CheckPngSize(bytes);
    return CheckPngChunks(bytes);
}

bool PngRows::CanRead(std::string_view bytes) {
    constexpr std::size_t Interlace = 8 + 8 + 12;
    return bytes.starts_with(PngSignature) && ReadsAsStored(bytes) && bytes.size() > Interlace &&
           bytes[Interlace] == 0;
}

PngRows::PngRows(std::string_view bytes, Vector2Int size)
    : state_(std::make_unique<State>()), width_(size.x), rowsLeft_(size.y) {
    if (!CanRead(bytes)) {
        throw FormatError("bad picture: it cannot be read a few rows at a time");
    }
    CheckPngSize(bytes);
    state_->file.bytes = bytes;
    Begin(size);
}

PngRows::PngRows(std::unique_ptr<FileStream> file, Vector2Int size)
    : state_(std::make_unique<State>()), width_(size.x), rowsLeft_(size.y) {
    // The chunks before the pixels lie in the first read, as CanRead needs them.
    StreamedFile& streamed = state_->streamed;
    streamed.room.resize(StreamedFile::RoomBytes);
    try {
        streamed.end = file->Read(streamed.room);
    } catch (const std::exception& error) {
        throw FormatError(Format("bad picture: {0}", error.what()));
    }
    const std::string_view head(streamed.room.data(), streamed.end);
    if (!CanRead(head)) {
        throw FormatError("bad picture: it cannot be read a few rows at a time");
    }
    CheckPngSize(head);
    streamed.stream = std::move(file);
    Begin(size);
}

void PngRows::Begin(Vector2Int size) {
    PrepareOnce();
    State& state = *state_;
    state.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state.failure, FailReading, IgnoreWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    if (!state.info) {
        throw FormatError("bad picture: there is no memory to read it");
    }
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!BeginRows(state, width, height)) {
        throw FormatError(Format("bad picture: {0}", state.failure));
    }
    if (width != std::uint32_t(size.x) || height != std::uint32_t(size.y)) {
        throw FormatError("bad picture: its size changed");
    }
}

PngRows::~PngRows() = default;

void PngRows::Read(std::span<Rgba> rows) {
    const auto count = static_cast<int>(rows.size() / width_);
    if (count > rowsLeft_) {
        throw FormatError("bad picture: it has no more rows");
    }
    if (count == 0) {
        return;
    }
    if (!ReadRows(state_->png, &rows[std::size_t(count - 1) * width_], width_, count)) {
        rowsLeft_ = 0;
        throw FormatError(Format("bad picture: {0}", state_->failure));
    }
    rowsLeft_ -= count;
}

std::string Bitmap::EncodePng() const {
    const Surface surface =
        Own(Sdl().SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < height_; ++y) {
        std::memcpy(RowFromBottom(*surface, y), &pixels_[IndexOf(0, y)], width_ * sizeof(Rgba));
    }
    std::string bytes;
    SDL_RWops stream = {};
    stream.write = &AppendToString;
    stream.hidden.unknown.data1 = &bytes;
    if (Images().IMG_SavePNG_RW(surface.get(), &stream, 0) != 0) {
        throw Error(Format("cannot encode a picture: {0}", std::string(Sdl().SDL_GetError())));
    }
    return bytes;
}

std::size_t Bitmap::IndexOf(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw RangeError(Format("({0}, {1}) lies outside {2} by {3}", x, y, width_, height_));
    }
    return std::size_t(y) * width_ + x;
}

}  // namespace r47
