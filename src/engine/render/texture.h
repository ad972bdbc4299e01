// Pictures that shaders sample. Their pixels stay in main memory and reach the graphics card only
// when something is drawn with them, so making and changing one needs no GL context. One read from
// a picture file holds what reads the file again instead, and its pixels only while they are
// wanted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/function_ref.h"
#include "engine/assets/asset.h"
#include "engine/assets/file_reader.h"
#include "engine/render/bitmap.h"

namespace r47 {

enum class TextureFormat {
    Rgba,   // four bytes a pixel, straight alpha
    Alpha,  // one byte a pixel: white of that alpha, for glyphs
    Float,  // four floats a pixel and never filtered, for data such as baked animation
};

enum class TextureFilter { Point, Bilinear, Mipmapped };
enum class TextureWrap { Clamp, Repeat };

class Texture : public Asset {
    struct File {
        Ref<FileReader> reader;
        // Of its bytes, to tell files apart without reading them.
        std::size_t hash = 0;
        std::size_t size = 0;
    };

public:
    // Starts with all bytes zero. Throws a RangeError for a side below 1 or above Bitmap::MaxSide.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba);
    explicit Texture(const Bitmap& bitmap);
    // For Decode.
    Texture(File file, Vector2Int size);

    // Reads a PNG or JPEG file, and keeps it to decode its pixels when they are first wanted and
    // again after ReleasePixels. A PNG file is only checked here. Throws a FormatError.
    static Ref<Texture> Decode(std::string file);
    // The same, but only `reader` is kept, which reads the file again whenever its pixels are
    // wanted. A file that it can no longer read leaves the texture transparent.
    static Ref<Texture> Decode(std::string_view file, Ref<FileReader> reader);

    // Decodes the files of those that lack their pixels, each on a thread of its own, as a frame
    // does before it draws pictures that it is the first to show. One alone gains nothing from
    // threads, nor one beside others far smaller: where its file can be read a band at a time it
    // is left to SendBands.
    static void DecodeAll(std::span<const Texture* const> textures);

    // For the graphics card's copy of a picture whose pixels are not in memory: reads its file a
    // band of about `bandBytes` at a time, from the top of the picture down, and gives each band
    // to `send` with the index of its lowest row, keeping none of them. False, with nothing sent,
    // where it holds its pixels or its file cannot be read so. False too where the file fails on
    // the way, which leaves the texture transparent as decoding it whole would; the caller then
    // sends Bytes().
    using Band = FunctionRef<void(int row, int rows, std::span<std::uint8_t> band)>;
    bool SendBands(Band send, std::size_t bandBytes) const;

    // One opaque white pixel, which stands in wherever a texture is missing.
    static Ref<Texture> White();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {width_, height_}; }
    TextureFormat PixelFormat() const { return format_; }

    // Rows from the bottom up, without padding.
    std::span<const std::uint8_t> Bytes() const;
    // The same for changing; the next drawing shows the result. A texture of a file keeps its
    // pixels once they have been changed.
    std::span<std::uint8_t> EditBytes() { return EditRows(0, height_); }
    // Some rows only, which spares sending the others to the graphics card again.
    std::span<std::uint8_t> EditRows(int first, int count);
    // Grows with each change.
    int Version() const { return version_; }
    bool RowChangedSince(int row, int version) const { return rowVersions_.GetOr(row) > version; }

    // The nearest pixel inside the texture.
    Color GetPixel(int x, int y) const;

    // Has `make` write the pixels again whenever they are wanted once they have been let go, as a
    // file gives them again: for pixels that the program makes, such as baked animation. An edit
    // keeps the pixels from then on; so does the end of `make`'s owner.
    void SetRemake(Callback<void(std::span<std::uint8_t>)> make);

    // Frees the pixels when the file can give them again, as it can once the graphics card has
    // its copy; what wants them next decodes the file anew.
    void ReleasePixels() const;
    bool HoldsPixels() const { return !bytes_.empty(); }
    // Whether its file can give its pixels again, so that the graphics card's copy may go.
    bool CanReadAgain() const { return file_.reader || remake_; }
    // Whether it shows this file as it is, unchanged, and can still read it.
    bool Shows(std::string_view file) const;
    // Whether every pixel of what it shows now was opaque when the graphics card was last sent
    // them, which it remembers after that copy has gone, until it changes.
    bool KnownOpaque() const { return opaqueVersion_ == version_; }
    // For the graphics card's copy, once it has been sent the pixels of this version.
    void SetKnownOpaque(bool opaque) const { opaqueVersion_ = opaque ? version_ : -1; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;

protected:
    // For a texture whose pixels only the graphics card has.
    explicit Texture(Vector2Int size);

private:
    bool NeedsDecoding() const { return bytes_.empty() && file_.reader; }
    // The file's bytes, or the reason why it cannot be read.
    std::string ReadFile(std::optional<std::string>& failure) const;
    // Makes room for the pixels that decoding will write.
    std::span<std::uint8_t> MakeRoom() const;
    // After decoding: a file that failed is given up, and the texture stays transparent.
    void Decoded(const std::optional<std::string>& failure) const;

    int width_;
    int height_;
    TextureFormat format_ = TextureFormat::Rgba;
    // A texture of a file decodes and releases its pixels without changing what it shows.
    mutable std::vector<std::uint8_t> bytes_;
    mutable File file_;
    Callback<void(std::span<std::uint8_t>)> remake_;
    // Once a remake is set: what one whose owner has ended leaves is all zero.
    bool remakes_ = false;
    // Its file is a PNG that can be read a few rows at a time.
    bool inBands_ = false;
    int version_ = 0;
    // The version whose pixels were all opaque, as far as is known.
    mutable int opaqueVersion_ = -1;
    List<int> rowVersions_;
};

// A texture that cameras and blits draw into. It starts transparent.
class RenderTexture : public Texture {
public:
    enum class Kind {
        Flat,   // colour only: a step of an image effect
        Scene,  // with depth, stencil and smoothed edges: a camera's target
        // With depth and stencil, one sample a pixel: a camera's target that is shown smaller than
        // it is drawn, which smooths its edges, at a quarter of a scene's memory.
        Depth,
        // The window itself, with depth and stencil and one sample a pixel: what is drawn into it
        // is shown as the window swaps. It is neither read nor sampled.
        Window,
    };

    RenderTexture(int width, int height, Kind kind = Kind::Scene);

    // Borrows one from the pool; it may still hold its last picture.
    static Ref<RenderTexture> GetTemporary(int width, int height, Kind kind = Kind::Scene);
    // Gives it back. An empty Ref, or one that is not on loan, is ignored.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    Kind GetKind() const { return kind_; }

    // Has `paint` fill the texture, with Rendering::Clear and Blit, before the next picture is
    // drawn. A later call replaces one that has not run yet.
    void Repaint(Action<> paint);

    // What has been drawn into it so far.
    Bitmap ReadPixels();

private:
    Kind kind_;
};

}  // namespace r47
