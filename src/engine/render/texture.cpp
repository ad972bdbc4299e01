#include "engine/render/texture.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace r47 {
namespace {

std::size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha:
        return 1;
    case TextureFormat::Float:
        return sizeof(Color);
    default:
        return sizeof(Rgba);
    }
}

// Writes the pixels of a file of this size, and tells what went wrong when it cannot. It may run
// on any thread.
std::optional<std::string> DecodeInto(std::string_view file, Vector2Int size,
                                      std::span<std::uint8_t> bytes) noexcept {
    try {
        Bitmap::DecodeInto(file, size,
                           {reinterpret_cast<Rgba*>(bytes.data()), bytes.size() / sizeof(Rgba)});
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

// What went wrong, where anything did.
template <class F>
std::optional<std::string> Guarded(const F& read) noexcept {
    try {
        read();
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

// A picture that can be read in bands is left to be so where the others decoded with it have a
// quarter of its pixels or fewer.
constexpr std::size_t MostBesideBands = 4;

struct WhiteTexture {
    Ref<Texture> texture = New<Texture>(Bitmap(1, 1, Rgba{}));
};

}  // namespace

R47_ENUM(TextureFilter, Point, Bilinear, Mipmapped);
R47_ENUM(TextureWrap, Clamp, Repeat);
R47_CLASS(Texture, Asset, Fields(filter, wrap));
R47_CLASS(RenderTexture, Texture);

Texture::Texture(Vector2Int size) : width_(size.x), height_(size.y) {
    if (std::min(width_, height_) < 1 || std::max(width_, height_) > Bitmap::MaxSide) {
        throw RangeError(Format("a texture cannot be {0} by {1} pixels", width_, height_));
    }
}

Texture::Texture(int width, int height, TextureFormat format) : Texture(Vector2Int(width, height)) {
    format_ = format;
    bytes_.resize(BytesPerPixel(format) * width * height);
}

Texture::Texture(const Bitmap& bitmap) : Texture(bitmap.Width(), bitmap.Height()) {
    std::memcpy(bytes_.data(), bitmap.Pixels().data(), bytes_.size());
}

Texture::Texture(File file, Vector2Int size) : Texture(size) { file_ = std::move(file); }

Ref<Texture> Texture::Decode(std::string file) {
    const std::string_view bytes = file;
    return Decode(bytes, New<HeldFile>(std::move(file)));
}

Ref<Texture> Texture::Decode(std::string_view file, Ref<FileReader> reader) {
    File kept{std::move(reader), std::hash<std::string_view>()(file), file.size()};
    if (const std::optional<Vector2Int> size = Bitmap::SizeOf(file)) {
        const Ref<Texture> texture = New<Texture>(std::move(kept), *size);
        texture->inBands_ = PngRows::CanRead(file);
        return texture;
    }
    const Ref<Texture> texture = New<Texture>(Bitmap::Decode(file));
    texture->file_ = std::move(kept);
    return texture;
}

bool Texture::Shows(std::string_view file) const {
    if (!file_.reader || file_.size != file.size() ||
        file_.hash != std::hash<std::string_view>()(file)) {
        return false;
    }
    // Bytes of the same size and hash are taken for the same, and a file that is still there to be
    // read for its pixels is not read through: a picture that two bundles hold is a large file.
    try {
        return file_.reader->Open() != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

std::string Texture::ReadFile(std::optional<std::string>& failure) const {
    try {
        return file_.reader->Read();
    } catch (const std::exception& error) {
        failure = error.what();
        return {};
    }
}

void Texture::DecodeAll(std::span<const Texture* const> textures) {
    struct Job {
        const Texture* texture;
        std::span<std::uint8_t> room;
        std::string file;
        std::optional<std::string> failure;
    };
    std::vector<const Texture*> pending;
    for (const Texture* texture : textures) {
        if (texture->NeedsDecoding() && std::ranges::find(pending, texture) == pending.end()) {
            pending.push_back(texture);
        }
    }
    // The largest that can be read a band at a time is left to SendBands where the others are
    // small beside it, so that threads would spare little time for the room that it needs.
    const auto pixels = [](const Texture* texture) {
        return std::size_t(texture->width_) * texture->height_;
    };
    const auto largest = std::ranges::max_element(pending, {}, [&](const Texture* texture) {
        return texture->inBands_ ? pixels(texture) : 0;
    });
    if (largest != pending.end() && (*largest)->inBands_) {
        std::size_t others = 0;
        for (const Texture* texture : pending) {
            others += texture == *largest ? 0 : pixels(texture);
        }
        if (others * MostBesideBands <= pixels(*largest)) {
            pending.erase(largest);
        }
    }
    std::vector<Job> jobs;
    for (const Texture* texture : pending) {
        Job& job = jobs.emplace_back(Job{texture, texture->MakeRoom(), {}, std::nullopt});
        // Read one after another here, since a reader need not serve several threads.
        job.file = texture->ReadFile(job.failure);
    }
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            Job& job = jobs[i];
            const Texture& texture = *job.texture;
            if (!job.failure) {
                job.failure = DecodeInto(job.file, {texture.width_, texture.height_}, job.room);
            }
            std::string().swap(job.file);
        }
    };
    {
        const std::size_t threads =
            std::min<std::size_t>(jobs.size(), std::max(std::thread::hardware_concurrency(), 1U));
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < threads; ++i) {
            helpers.emplace_back(work);
        }
        work();
    }
    for (const Job& job : jobs) {
        job.texture->Decoded(job.failure);
    }
}

bool Texture::SendBands(Band send, std::size_t bandBytes) const {
    if (!inBands_ || !NeedsDecoding() || format_ != TextureFormat::Rgba) {
        return false;
    }
    // The file is read as the rows are, through a stream: a picture's file of a megabyte or more
    // needs no room of its own, which the system would map, fault in and unmap again.
    std::optional<PngRows> rows;
    std::optional<std::string> failure =
        Guarded([&] { rows.emplace(file_.reader->Open(), Vector2Int(width_, height_)); });
    const auto bandRows =
        static_cast<int>(std::max<std::size_t>(bandBytes / (width_ * sizeof(Rgba)), 1));
    std::vector<Rgba> band;
    for (int top = height_; !failure && top > 0;) {
        const int count = std::min(bandRows, top);
        band.resize(std::size_t(count) * width_);
        failure = Guarded([&] { rows->Read(band); });
        if (!failure) {
            top -= count;
            send(top, count,
                 {reinterpret_cast<std::uint8_t*>(band.data()), band.size() * sizeof(Rgba)});
        }
    }
    if (!failure) {
        return true;
    }
    MakeRoom();
    Decoded(failure);
    return false;
}

std::span<const std::uint8_t> Texture::Bytes() const {
    if (bytes_.empty() && remakes_) {
        bytes_.resize(BytesPerPixel(format_) * width_ * height_);
        if (remake_) {
            remake_(bytes_);
        }
    }
    if (NeedsDecoding()) {
        std::optional<std::string> failure;
        const std::string file = ReadFile(failure);
        const std::span<std::uint8_t> room = MakeRoom();
        Decoded(failure ? failure : DecodeInto(file, {width_, height_}, room));
    }
    return bytes_;
}

std::span<std::uint8_t> Texture::MakeRoom() const {
    bytes_.resize(sizeof(Rgba) * width_ * height_);
    return bytes_;
}

void Texture::Decoded(const std::optional<std::string>& failure) const {
    if (failure) {
        // Its chunks were whole when it was loaded, so only a broken encoder or a file that can
        // no longer be read gets here.
        Log::Error(Format("the texture {0} cannot be decoded: {1}", name, *failure));
        file_ = {};
        opaqueVersion_ = -1;
    }
}

void Texture::ReleasePixels() const {
    if (CanReadAgain()) {
        std::vector<std::uint8_t>().swap(bytes_);
    }
}

void Texture::SetRemake(Callback<void(std::span<std::uint8_t>)> make) {
    Bytes();
    file_ = {};
    remake_ = std::move(make);
    remakes_ = true;
}

Ref<Texture> Texture::White() { return AppState<WhiteTexture>().texture; }

std::span<std::uint8_t> Texture::EditRows(int first, int count) {
    Bytes();
    file_ = {};
    remake_ = {};
    remakes_ = false;
    ++version_;
    rowVersions_.Resize(height_);
    for (int row = 0; row < count; ++row) {
        rowVersions_[first + row] = version_;
    }
    const std::size_t rowBytes = bytes_.size() / height_;
    return std::span(bytes_).subspan(first * rowBytes, count * rowBytes);
}

Color Texture::GetPixel(int x, int y) const {
    const std::span<const std::uint8_t> bytes = Bytes();
    if (bytes.empty()) {
        return Colors::Clear;
    }
    const std::size_t index =
        std::size_t(Clamp(y, 0, height_ - 1)) * width_ + Clamp(x, 0, width_ - 1);
    const std::uint8_t* pixel = &bytes[index * BytesPerPixel(format_)];
    switch (format_) {
    case TextureFormat::Alpha:
        return Color::FromBytes(255, 255, 255, pixel[0]);
    case TextureFormat::Float: {
        Color color;
        std::memcpy(&color, pixel, sizeof color);
        return color;
    }
    default:
        return Color::FromBytes(pixel[0], pixel[1], pixel[2], pixel[3]);
    }
}

RenderTexture::RenderTexture(int width, int height, Kind kind)
    : Texture(Vector2Int(width, height)), kind_(kind) {}

}  // namespace r47
