/*
 * Feeds small files built in memory to the picture, atlas, material, shader, render texture and
 * mesh code, and checks the pixels, values or errors that come back. Text assets and damaged files
 * go through Decode, which puts them in a throwaway LooseFiles store beside a known page, while
 * the PNG tests mostly call Bitmap, PngRows or Texture directly. Pictures of other PNG kinds come
 * from PngOf, which writes them with libpng itself so that the engine's reader is not tested
 * against its own writer. A Bitmap keeps its bottom row first and a PNG its top row first, and
 * many offsets below depend on that. Where a failure is logged rather than thrown,
 * TestLog::ExpectError comes before the call that triggers it.
 */
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "engine/assets/asset_store.h"
#include "engine/host/files.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// An asset store over a map from path to bytes, so that a test needs no files on disk.
class LooseFiles : public AssetStore {
public:
    explicit LooseFiles(Dict<std::string, std::string> files) : files_(std::move(files)) {
        // The paths come from the member, because the parameter has already been moved from.
        SetFiles(files_.Keys());
    }

    std::string ReadFile(std::string_view path) const override { return files_[path]; }

private:
    Dict<std::string, std::string> files_;
};

// The assets of a file that lies beside a picture of 16 by 8 pixels named "page".
List<Ref<Asset>> Decode(const std::string& path, const std::string& bytes) {
    const Dict<std::string, std::string> files = {{"page.png", Bitmap(16, 8).EncodePng()},
                                                  {path, bytes}};
    return New<LooseFiles>(files)->LoadFile(path);
}

TEST(RenderAssets, APictureSurvivesEncoding) {
    Bitmap picture(3, 2, {10, 20, 30, 255});
    // One pixel differs from the rest in colour and in alpha, and it sits off the diagonal of an
    // uneven picture, so swapped sides, flipped rows or lost alpha would show.
    picture.At(2, 0) = {200, 100, 50, 77};
    EXPECT_EQ(Bitmap::Decode(picture.EncodePng()), picture);
}

// The picture as a PNG file of another kind: gray, without alpha or with a palette.
std::string PngOf(const Bitmap& picture, png_uint_32 format) {
    png_image image{.version = PNG_IMAGE_VERSION, .format = format};
    image.width = picture.Width();
    image.height = picture.Height();
    // One byte per channel, or one palette index per pixel, packed without padding in the order of
    // the bitmap's pixels.
    std::vector<std::uint8_t> rows;
    std::vector<Rgba> palette;
    for (const Rgba pixel : picture.Pixels()) {
        if (format & PNG_FORMAT_FLAG_COLORMAP) {
            const auto known = std::find(palette.begin(), palette.end(), pixel);
            // For a colour not seen before, the index is the palette's current size, which is the
            // place that push_back gives it below. The palette must grow last, as growing may
            // invalidate the iterator that is still compared. An index is one byte, so a picture
            // may hold at most 256 colours.
            rows.push_back(static_cast<std::uint8_t>(known - palette.begin()));
            if (known == palette.end()) {
                palette.push_back(pixel);
            }
            continue;
        }
        // Gray formats store red alone, so a coloured picture loses its green and blue here and
        // cannot be compared with what is read back.
        rows.push_back(pixel.r);
        if (format & PNG_FORMAT_FLAG_COLOR) {
            rows.insert(rows.end(), {pixel.g, pixel.b});
        }
        if (format & PNG_FORMAT_FLAG_ALPHA) {
            rows.push_back(pixel.a);
        }
    }
    // Stays 0 for formats without a palette, for which libpng ignores both the count and the
    // palette pointer.
    image.colormap_entries = static_cast<png_uint_32>(palette.size());
    // Bytes in a row: 5 by 3 pixels of RGBA make 60 / 3 = 20, and with a palette 15 / 3 = 5. It is
    // passed negated below, which tells libpng that the first row in memory is the bottom one.
    const auto stride = static_cast<png_int_32>(rows.size() / picture.Height());
    png_alloc_size_t size = 0;
    // Without a buffer libpng only works out the size; the second call writes the file.
    png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), -stride, palette.data());
    std::string png(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, rows.data(), -stride,
                                          palette.data()))
        << image.message;
    png.resize(size);
    return png;
}

TEST(RenderAssets, APictureIsReadIntoItsPixelsWhateverKindOfPngItIs) {
    // Values stay in a byte: the largest is 40 * 4 + 7 * 2 = 174. The 15 pixels all differ, which
    // gives the palette 15 entries. When not opaque, row 0 has alpha 0 but still has colours, and
    // these must survive, so a reader that multiplies by alpha or clears hidden pixels fails.
    const auto picture = [](bool gray, bool opaque) {
        Bitmap bitmap(5, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) {
                const auto value = static_cast<std::uint8_t>(40 * x + 7 * y);
                bitmap.At(x, y) = {value, gray ? value : static_cast<std::uint8_t>(20 * y),
                                   gray ? value : static_cast<std::uint8_t>(255 - value),
                                   opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(50 * y)};
            }
        }
        return bitmap;
    };
    const struct {
        png_uint_32 format;
        Bitmap picture;
    } cases[] = {
        {PNG_FORMAT_RGBA, picture(false, false)},
        {PNG_FORMAT_RGB, picture(false, true)},
        {PNG_FORMAT_GA, picture(true, false)},
        {PNG_FORMAT_GRAY, picture(true, true)},
        {PNG_FORMAT_RGBA_COLORMAP, picture(false, false)},
    };
    for (const auto& [format, expected] : cases) {
        SCOPED_TRACE(format);
        const std::string png = PngOf(expected, format);
        Bitmap read(5, 3);
        Bitmap::DecodeInto(png, {5, 3}, read.Pixels());
        EXPECT_EQ(read, expected);
        EXPECT_EQ(Bitmap::Decode(png), expected);
        // The swapped size has the same 15 pixels, so the room given is large enough and only the
        // shape can be refused.
        EXPECT_THROW(Bitmap::DecodeInto(png, {3, 5}, read.Pixels()), FormatError);
    }

    // Samples of 16 bits, which come with a gamma of their own, keep the values that they store.
    png_image deep{.version = PNG_IMAGE_VERSION, .format = PNG_FORMAT_LINEAR_RGB};
    deep.width = 2;
    deep.height = 1;
    // Only the high byte of each sample is kept: 0xC000 gives 0xC0, where scaling by 255 / 65535
    // would round to 0xBF. Turning linear light into sRGB would instead make about 137 of 0x4000,
    // not the 64 expected.
    const std::uint16_t samples[] = {0x4000, 0x8000, 0xC000, 0x1000, 0x2000, 0xFFFF};
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&deep, nullptr, &size, 0, samples, 0, nullptr);
    std::string png(size, '\0');
    ASSERT_TRUE(png_image_write_to_memory(&deep, png.data(), &size, 0, samples, 0, nullptr));
    png.resize(size);
    Bitmap read(2, 1);
    Bitmap::DecodeInto(png, {2, 1}, read.Pixels());
    EXPECT_EQ(read.At(0, 0), (Rgba{0x40, 0x80, 0xC0, 255}));
    EXPECT_EQ(read, Bitmap::Decode(png));
}

// A stream whose reads fail from the one that would go past its first `good` bytes.
class FailingStream final : public FileStream {
public:
    FailingStream(std::string bytes, std::size_t good) : bytes_(std::move(bytes)), good_(good) {}

    // Gives fewer bytes than asked for near the end, and 0 at the end. A read that would cross the
    // limit throws before it copies anything or moves the position. With the limit at the full
    // size it can't throw, since a read is first cut to the bytes that remain.
    std::size_t Read(std::span<char> room) override {
        const std::size_t part = std::min(room.size(), bytes_.size() - at_);
        if (at_ + part > good_) {
            throw FileError("the disk is gone");
        }
        std::memcpy(room.data(), bytes_.data() + at_, part);
        at_ += part;
        return part;
    }
    // Leaves the position alone, so the bytes are handed out once, in order from the start.
    void Seek(std::uint64_t) override {}
    std::uint64_t Position() const override { return at_; }
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    std::string bytes_;
    std::size_t good_;
    std::size_t at_ = 0;
};

TEST(RenderAssets, APngReadAFewRowsAtATimeGivesThePixelsOfOneReadWhole) {
    // Values stay in a byte: the lowest blue is 255 - 9 * 4 * 6 = 39. Alpha is full in the three
    // bottom rows and varies above them, so bands differ in more than colour.
    Bitmap picture(5, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            picture.At(x, y) = {static_cast<std::uint8_t>(50 * x),
                                static_cast<std::uint8_t>(30 * y),
                                static_cast<std::uint8_t>(255 - 9 * x * y),
                                static_cast<std::uint8_t>(y < 3 ? 255 : 40 * x)};
        }
    }
    // From the file's bytes in memory, and from a stream over them.
    using Open = std::function<std::unique_ptr<PngRows>(const std::string&, Vector2Int)>;
    const std::initializer_list<std::pair<const char*, Open>> sources = {
        {"in memory", [](const std::string& png,
                         Vector2Int size) { return std::make_unique<PngRows>(png, size); }},
        {"streamed",
         [](const std::string& png, Vector2Int size) {
             return std::make_unique<PngRows>(std::make_unique<MemoryStream>(png), size);
         }},
    };
    for (const auto& [source, open] : sources) {
        SCOPED_TRACE(source);
        for (const png_uint_32 format :
             std::initializer_list<png_uint_32>{PNG_FORMAT_RGBA, PNG_FORMAT_RGB, PNG_FORMAT_GA,
                                                PNG_FORMAT_GRAY, PNG_FORMAT_RGBA_COLORMAP}) {
            SCOPED_TRACE(format);
            const std::string png = PngOf(picture, format);
            // The yardstick is the same file read in one go, not the picture, because the gray
            // formats have dropped two channels.
            Bitmap whole(5, 7);
            Bitmap::DecodeInto(png, {5, 7}, whole.Pixels());
            ASSERT_TRUE(PngRows::CanRead(png));
            // Bands of three rows from the top: the last holds one.
            const std::unique_ptr<PngRows> rows = open(png, {5, 7});
            Bitmap banded(5, 7);
            // The file gives its top row first, so bands fill the bitmap from its end: top 7 fills
            // rows 4 to 6 from pixel 20, top 4 fills rows 1 to 3 from pixel 5, and top 1 fills row
            // 0.
            for (int top = 7; top > 0; top -= 3) {
                const int count = std::min(3, top);
                rows->Read(
                    banded.Pixels().subspan(std::size_t(top - count) * 5, std::size_t(count) * 5));
            }
            EXPECT_EQ(banded, whole);
            EXPECT_EQ(rows->RowsLeft(), 0);
            // Asking for one row more than the picture has is an error, not an empty read.
            EXPECT_THROW(rows->Read(banded.Pixels().first(5)), FormatError);
            EXPECT_THROW(open(png, {7, 5}), FormatError);
        }

        const std::string png = PngOf(picture, PNG_FORMAT_RGBA);
        // Interlaced, a gamma of its own or samples of 16 bits: read whole.
        std::string interlaced = png;
        // The last byte of the header chunk's data: 8 bytes of signature, 4 of length and 4 of
        // type put the 13 bytes of data at 16 to 28.
        interlaced[28] = 1;
        // The checksum covers the type and the data, 4 + 13 = 17 bytes from offset 12. It is made
        // to match so that interlacing is the only reason to refuse the file.
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(interlaced.data() + 12), 17));
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first, so the shifts run 24, 16, 8, 0.
            interlaced[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
        }
        std::string gamma = png;
        // Offset 33 is just past the header chunk, 8 + 4 + 4 + 13 + 4. The chunk put there has 4
        // bytes each of length, type, value and checksum. Its 16 bytes are counted out because the
        // literal starts with a zero byte, where a plain C string would end.
        gamma.insert(33, std::string("\0\0\0\x04gAMA\0\0\xB1\x8F\x0B\xFC\x61\x05", 16));
        for (const std::string& other : {interlaced, gamma, std::string("\xFF\xD8 a JPEG")}) {
            EXPECT_FALSE(PngRows::CanRead(other));
            EXPECT_THROW(open(other, {5, 7}), FormatError);
        }

        // A file that ends among its pixels fails where the rows run out.
        const std::string cut = png.substr(0, png.find("IDAT") + 20);
        const std::unique_ptr<PngRows> rows = open(cut, {5, 7});
        Bitmap banded(5, 7);
        EXPECT_THROW(rows->Read(banded.Pixels()), FormatError);
    }

    // A stream that fails, at once or on the way through a file of several reads, fails the rows
    // with its own words.
    Bitmap noise(300, 300);
    // Pseudo-random pixels hardly compress, so the file stays near the 360,000 bytes of its raw
    // pixels, and the limit of 100,000 below falls well inside them.
    std::uint32_t seed = 7;
    for (Rgba& pixel : noise.Pixels()) {
        seed = seed * 1664525U + 1013904223U;
        std::memcpy(&pixel, &seed, sizeof pixel);
    }
    const std::string large = PngOf(noise, PNG_FORMAT_RGBA);
    ASSERT_GT(large.size(), 200'000U);
    // The header chunk ends at byte 33, so a limit of 20 already fails the constructor.
    EXPECT_THAT([&] { PngRows(std::make_unique<FailingStream>(large, 20), {300, 300}); },
                Fails<FormatError>("the disk is gone"));
    PngRows rows(std::make_unique<FailingStream>(large, 100'000), {300, 300});
    Bitmap banded(300, 300);
    EXPECT_THAT([&] { rows.Read(banded.Pixels()); }, Fails<FormatError>("the disk is gone"));
    // The same stream with a limit it can't cross reads through, so the failures above come from
    // the limit alone.
    PngRows whole(std::make_unique<FailingStream>(large, large.size()), {300, 300});
    whole.Read(banded.Pixels());
    EXPECT_EQ(banded, noise);
}

TEST(RenderAssets, AnAtlasCountsFromTheTopInPagePixels) {
    const auto atlas = FirstOfType<SpriteAtlas>(Decode("Ui.atlas", R"(<Atlas>
        <Page texture="page" density="2">
          <Sprite name="panel" rect="4 0 8 2" border="1 2 3 4" pivot="0 0" pixelsPerUnit="2"/>
        </Page></Atlas>)"));
    const Ref<Sprite> panel = atlas->GetSprite("panel");
    // The page is 16 by 8, so x is 4 / 16, the width 8 / 16 and the height 2 / 8. The rect starts
    // at the top but Uv counts from the bottom, hence y = 1 - 0 - 0.25 = 0.75.
    EXPECT_EQ(panel->Uv(), (Rect{0.25F, 0.75F, 0.5F, 0.25F}));
    // Page pixels are divided by density and by pixelsPerUnit: 8 / 2 / 2 = 2 wide and 2 / 2 / 2 =
    // 0.5 high. A pivot of 0 0 puts the corner at the origin.
    EXPECT_EQ(panel->Bounds(), (Rect{0, 0, 2, 0.5F}));
    // The left border is the fourth number, and density does not scale it.
    EXPECT_EQ(panel->border.left, 4);
    EXPECT_FALSE(atlas->GetSprite("other"));
}

TEST(RenderAssets, AMaterialSetsValuesOverItsShadersDefaults) {
    const auto material = FirstOfType<Material>(Decode("skin.material", R"(
        <Material shader="R47/Lit" keywords="DisableSimpleShadow" queue="2100">
          <Texture name="_MainTex" value="page" wrap="Repeat"/>
          <Color name="_Color" value="#ff0000"/>
        </Material>)"));
    EXPECT_EQ(material->name, "skin");
    EXPECT_EQ(material->MainTexture()->wrap, TextureWrap::Repeat);
    EXPECT_EQ(material->MainColor(), Colors::Red);
    // The file does not set this one, so the value comes from the shader.
    EXPECT_EQ(material->GetFloat("_Shadow"), 1);
    EXPECT_TRUE(material->IsKeywordEnabled("DisableSimpleShadow"));
    EXPECT_EQ(material->renderQueue, 2100);
}

TEST(RenderAssets, ARenderTextureIsASceneOfFourSamplesUnlessItAsksForOne) {
    // The first case names no kind and must come out as Scene.
    for (const auto& [bytes, kind] :
         {std::pair{R"(<RenderTexture size="64 32"/>)", RenderTexture::Kind::Scene},
          std::pair{R"(<RenderTexture size="64 32" kind="Depth"/>)", RenderTexture::Kind::Depth}}) {
        const auto target = FirstOfType<RenderTexture>(Decode("a.rendertexture", bytes));
        ASSERT_TRUE(target) << bytes;
        EXPECT_EQ(target->GetKind(), kind) << bytes;
        EXPECT_EQ(target->Size(), Vector2(64, 32)) << bytes;
    }
}

TEST(RenderAssets, DamageIsAnErrorThatNamesTheFile) {
    const std::string png = Bitmap(64, 64).EncodePng();
    // Byte 16 is the high byte of the width, so 0x7F turns 64 into 2,130,706,496, and the size is
    // what gets reported although the header's checksum no longer fits either. The byte 20 from
    // the end lies before the 12 bytes of the closing chunk and the 4 of the checksum ahead of it,
    // so it spoils chunk data. The sprite "s" spans 9 + 8 = 17 pixels on a page 16 wide.
    const struct {
        std::string path;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"a.png", "", "bad picture"},
        {"a.png", png.substr(0, png.size() / 2), "bad picture"},
        {"a.png", std::string(png).replace(16, 1, "\x7F"), "too large"},
        {"a.png", std::string(png).replace(png.size() - 20, 1, "?"), "damaged"},
        {"a.jpg", "\xFF\xD8 nonsense", "bad picture"},
        {"a.atlas", "<Atlas><Page", ""},
        {"a.atlas", R"(<Atlas><Page texture="gone"/></Atlas>)", "gone"},
        {"a.atlas",
         R"(<Atlas><Page texture="page"><Sprite name="s" rect="9 0 8 8"/></Page></Atlas>)",
         "\"s\""},
        {"a.material", R"(<Material shader="R47/UI"><Float name="_Color" value="1"/></Material>)",
         "_Color"},
        {"a.shader", "@pass\n@blend Sideways", "line 2"},
        {"a.shader", "@pass", "@fragment"},
        {"a.rendertexture", R"(<RenderTexture size="0 4"/>)", "0 by 4"},
        {"a.rendertexture", R"(<RenderTexture size="4 4" kind="Window"/>)", "\"Window\""},
    };
    for (const auto& [path, bytes, reason] : cases) {
        const auto decode = [&] { Decode(path, bytes); };
        EXPECT_THAT(decode, testing::AllOf(Fails<AssetError>(path), Fails(reason))) << bytes;
    }
}

// PNG's checksum, so that a test can damage what lies beneath it.
std::uint32_t Crc(std::string_view bytes) {
    // CRC-32 taken bit by bit, lowest bit first: it starts from all ones and is inverted at the
    // end.
    std::uint32_t crc = ~0U;
    for (const char byte : bytes) {
        // The cast keeps a byte above 0x7F from being sign-extended into the upper bits where char
        // is signed.
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? 0xEDB88320U ^ (crc >> 1) : crc >> 1;
        }
    }
    return ~crc;
}

TEST(RenderAssets, APictureThatFailsOnlyWhenDecodedStaysClear) {
    std::string png = Bitmap(64, 64, {255, 0, 0, 255}).EncodePng();
    // The compressed pixels are spoilt, and their checksum made to match.
    const std::size_t type = png.find("IDAT");
    std::uint32_t length = 0;
    // A chunk's length is the 4 bytes before its type, high byte first, hence the swap.
    std::memcpy(&length, png.data() + type - 4, 4);
    length = __builtin_bswap32(length);
    // The data starts 4 bytes after the type; two more are skipped so that the zlib header stays
    // intact and the damage lies in the compressed stream.
    png.replace(type + 6, 8, 8, '\0');
    // Taken after the damage, over the type and the data, and written back right behind the data.
    const std::uint32_t crc = __builtin_bswap32(Crc(png.substr(type, length + 4)));
    png.replace(type + 4 + length, 4, reinterpret_cast<const char*>(&crc), 4);

    // Loading succeeds, with the size taken from the header; the damage shows only when GetPixel
    // needs the pixels.
    const auto broken = FirstOfType<Texture>(Decode("broken.png", png));
    EXPECT_EQ(broken->Size(), Vector2(64, 64));
    TestLog::ExpectError("the texture broken cannot be decoded");
    EXPECT_EQ(broken->GetPixel(3, 3), Colors::Clear);
    // The clear pixels count as held, just as decoded ones would.
    EXPECT_TRUE(broken->HoldsPixels());
}

TEST(RenderAssets, BundlesThatHoldTheSameFileShareItsTexture) {
    const std::string red = Bitmap(4, 4, {255, 0, 0, 255}).EncodePng();
    // Each call builds a store of its own, so a texture found twice is shared between stores. The
    // asset is asked for by its path without the ending.
    const auto load = [](std::string path, std::string bytes) {
        return New<LooseFiles>(Dict<std::string, std::string>{{path, bytes}})
            ->Load<Texture>(Split(path, '.').First());
    };
    const Ref<Texture> first = load("a.png", red);
    EXPECT_EQ(load("a.png", red), first);
    // Both name and bytes must agree: the same bytes under another name, or other bytes under the
    // same name, give a separate texture.
    EXPECT_NE(load("b.png", red), first);
    EXPECT_NE(load("a.png", Bitmap(4, 4).EncodePng()), first);
    // Once edited, the texture no longer matches its file and must not be handed to a later load.
    first->EditBytes()[0] = 0;
    EXPECT_NE(load("a.png", red), first);
}

// Counts its reads, and can be made to fail.
class WatchedFile final : public FileReader {
public:
    explicit WatchedFile(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string Read() const override {
        // Counted before the failure, so failed attempts count too.
        ++reads;
        if (lost) {
            throw FileError("the bundle is gone");
        }
        return bytes_;
    }
    std::unique_ptr<FileStream> Open() const override {
        ++opens;
        if (lost) {
            throw FileError("the bundle is gone");
        }
        return std::make_unique<MemoryStream>(bytes_);
    }

    mutable int reads = 0;
    mutable int opens = 0;
    bool lost = false;

private:
    std::string bytes_;
};

TEST(RenderAssets, APictureReadsItsFileEachTimeItsPixelsAreMadeAndNeverKeepsIt) {
    const std::string red = Bitmap(4, 4, {255, 0, 0, 255}).EncodePng();
    const Ref<WatchedFile> file = New<WatchedFile>(red);
    // Both textures share one reader, and making them from bytes already at hand reads nothing.
    std::vector<Ref<Texture>> textures = {Texture::Decode(red, file), Texture::Decode(red, file)};
    EXPECT_EQ(file->reads, 0);
    const std::vector<const Texture*> both = {textures[0].Get(), textures[1].Get()};
    Texture::DecodeAll(both);
    EXPECT_EQ(file->reads, 2);
    EXPECT_EQ(textures[0]->GetPixel(1, 1), Colors::Red);
    for (const Ref<Texture>& texture : textures) {
        texture->ReleasePixels();
        EXPECT_FALSE(texture->HoldsPixels());
    }
    // One alone is left to be read a band at a time as it is sent.
    Texture::DecodeAll(std::span(both).subspan(1));
    EXPECT_FALSE(textures[1]->HoldsPixels());
    EXPECT_EQ(textures[0]->GetPixel(1, 1), Colors::Red);
    // Two reads from DecodeAll and one from GetPixel just above. The earlier GetPixel found its
    // pixels held, and DecodeAll with a single texture read nothing.
    EXPECT_EQ(file->reads, 3);
    // Telling whether it shows a file only opens its own.
    EXPECT_TRUE(textures[0]->Shows(red));
    EXPECT_FALSE(textures[0]->Shows(Bitmap(4, 4).EncodePng()));
    EXPECT_EQ(file->reads, 3);
    // At most one of the two questions opens the file.
    EXPECT_EQ(file->opens, 1);

    file->lost = true;
    // A file that cannot be opened makes the answer false rather than throwing, even though this
    // texture still holds its pixels.
    EXPECT_FALSE(textures[0]->Shows(red));
    TestLog::ExpectError("cannot be decoded: the bundle is gone");
    Texture::DecodeAll(std::span(both).subspan(1));
    EXPECT_EQ(textures[1]->GetPixel(1, 1), Colors::Clear);
    EXPECT_FALSE(textures[1]->Shows(red));
}

TEST(RenderAssets, PicturesDecodedTogetherGetTheirOwnPixels) {
    List<Ref<Texture>> textures;
    // The width encodes the shade, 40 + shade, so each texture can be checked against its own red
    // value.
    for (const std::uint8_t shade : {0, 60, 120, 180, 240}) {
        textures.Add(Texture::Decode(Bitmap(40 + shade, 30, {shade, 0, 0, 255}).EncodePng()));
    }
    std::vector<const Texture*> all;
    for (const Ref<Texture>& texture : textures) {
        all.push_back(texture.Get());
    }
    // A texture listed twice must do no harm.
    all.push_back(all.front());
    Texture::DecodeAll(all);
    for (const Ref<Texture>& texture : textures) {
        EXPECT_TRUE(texture->HoldsPixels());
        // The last pixel of the narrowest picture, 40 by 30, so it exists in the others as well.
        EXPECT_EQ(Rgba::From(texture->GetPixel(39, 29)).r, texture->Width() - 40);
    }

    // Beside one four times larger or more, which is read a band at a time as it is sent.
    const Ref<Texture> large = Texture::Decode(Bitmap(80, 60).EncodePng());
    const Ref<Texture> small = Texture::Decode(Bitmap(30, 30).EncodePng());
    const Ref<Texture> smallToo = Texture::Decode(Bitmap(4, 4).EncodePng());
    // The largest is measured against the next largest: 4800 pixels to 900 is over five times, so
    // it is left. In the list above, 8400 is seven times the smallest, but next to 6600 it was
    // decoded.
    const std::vector<const Texture*> uneven = {small.Get(), large.Get(), smallToo.Get()};
    Texture::DecodeAll(uneven);
    EXPECT_FALSE(large->HoldsPixels());
    EXPECT_TRUE(small->HoldsPixels());
    EXPECT_TRUE(smallToo->HoldsPixels());
    // Without its pixels, small enters the next call undecoded like the other two.
    small->ReleasePixels();
    const Ref<Texture> third = Texture::Decode(Bitmap(40, 40).EncodePng());
    // Now 4800 stands beside 1600, only three times as much, so large is decoded with the rest.
    const std::vector<const Texture*> even = {small.Get(), large.Get(), third.Get()};
    Texture::DecodeAll(even);
    EXPECT_TRUE(large->HoldsPixels());
}

TEST(Meshes, RefuseStrayIndicesAndKeepTheirFrontWhenMergedMirrored) {
    Mesh mesh;
    // Two vertices allow indices 0 and 1; 2 is the first stray one.
    EXPECT_THAT([&] { mesh.Set(std::vector<MeshVertex>(2), {0, 1, 2}); }, Fails<RangeError>());

    // The negative x scale mirrors the cube, which reverses the winding of its triangles unless
    // Append reorders their indices. Its half side of 0.5 becomes 1, so x runs from 5 - 1 = 4.
    mesh.Append(*Mesh::Cube(), ComposeMatrix({5, 0, 0}, {}, {-2, 1, 1}));
    EXPECT_NEAR(mesh.Bounds().min.x, 4, 1e-5);
    const auto corner = [&](std::size_t i) { return mesh.Vertices()[mesh.Indices()[i]]; };
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vector3 a = corner(i).position;
        const Vector3 front = glm::cross(corner(i + 1).position - a, corner(i + 2).position - a);
        EXPECT_GT(glm::dot(front, corner(i).normal), 0);
        // Agreeing with the normal is not enough, since both could point inwards; this compares
        // the front with the direction away from the centre.
        EXPECT_GT(glm::dot(front, a - mesh.Bounds().Center()), 0);
    }
}

}  // namespace
}  // namespace r47
