// A picture in main memory, and its reading from and writing to picture files.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace r47 {

class FileStream;

// A colour as pixels and vertices store it, with straight alpha.
struct Rgba {
    static Rgba From(const Color& color);
    Color ToColor() const;
    bool operator==(const Rgba&) const = default;

    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// Rows run from the bottom up, as screen points and texture coordinates do.
class Bitmap {
public:
    static constexpr int MaxSide = 8192;

    Bitmap() = default;
    // Throws a RangeError for a side below 0 or above MaxSide.
    Bitmap(int width, int height, Rgba fill = {0, 0, 0, 0});

    // Reads PNG or JPEG; throws a FormatError.
    static Bitmap Decode(std::string_view bytes);
    // The same into pixels of their own, row after row from the bottom, for a picture that must
    // have this size: a FormatError where it has another.
    static void DecodeInto(std::string_view bytes, Vector2Int size, std::span<Rgba> pixels);
    // The size of a PNG file whose chunks are all there with their checksums right, found
    // without decoding it; nothing for any other file, which only decoding can judge. Throws a
    // FormatError for what Decode would refuse.
    static std::optional<Vector2Int> SizeOf(std::string_view bytes);
    std::string EncodePng() const;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // These throw a RangeError outside the picture.
    Rgba& At(int x, int y) { return pixels_[IndexOf(x, y)]; }
    Rgba At(int x, int y) const { return pixels_[IndexOf(x, y)]; }

    std::span<Rgba> Pixels() { return pixels_; }
    std::span<const Rgba> Pixels() const { return pixels_; }

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t IndexOf(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

// Reads a PNG file a few rows at a time, from the top of the picture down, for a reader that sends
// them on as they come and so needs no room for the whole picture.
class PngRows {
public:
    // Whether a file can be read so, as Bitmap::DecodeInto would read it: a PNG of at most 8 bits a
    // sample that is not interlaced and has no gamma of its own. Only its first chunks are looked
    // at.
    static bool CanRead(std::string_view bytes);

    // Throws a FormatError for a file that cannot be read so, or whose picture is not of this size.
    // The file must outlive the reader.
    PngRows(std::string_view bytes, Vector2Int size);
    // The same, over a file read from `file` as the rows are, so that it need not be held whole
    // in memory. A failure to read it is a FormatError with the stream's message.
    PngRows(std::unique_ptr<FileStream> file, Vector2Int size);
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    ~PngRows();

    // Writes the next rows, as many as `rows` holds whole, bottom row first as a Bitmap's rows
    // run, so that the first row read lands in its last. Throws a FormatError for a damaged file
    // or one that has no more rows.
    void Read(std::span<Rgba> rows);
    int RowsLeft() const { return rowsLeft_; }

    // The decoder's, which only bitmap.cpp knows.
    struct State;

private:
    // Reads the header; throws as the constructors do.
    void Begin(Vector2Int size);

    std::unique_ptr<State> state_;
    int width_;
    int rowsLeft_;
};

}  // namespace r47
