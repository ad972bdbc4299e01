/*
 * Parses glTF from memory into the tinygltf model that the class derives from, then hands out its
 * contents as floats and bytes. The constructor installs hooks that leave pictures encoded and
 * keep the library off the disk. Vectors and Matrices read through Numbers, which checks an
 * accessor against its buffer view. Numbers, and PictureBytes for a picture in a view, rely on
 * ViewBytes to check that view against its buffer.
 */
#include "engine/models/gltf_file.h"

#include <cstring>

namespace r47 {
namespace {

// The library would decode pictures itself, from ranges that it has not checked.
bool KeepPicture(tinygltf::Image* image, int, std::string*, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    // A picture written into the text has no buffer view to be found in later, so its bytes are
    // kept here. PictureBytes makes the same distinction.
    if (image->bufferView == -1) {
        image->image.assign(bytes, bytes + size);
    }
    return true;
}

// Reports each file as absent and reads none, so a name in the data does not lead to the disk.
tinygltf::FsCallbacks NoFiles() {
    return {.FileExists = [](const std::string&, void*) { return false; },
            .ExpandFilePath = [](const std::string& path, void*) { return path; },
            .ReadWholeFile = [](std::vector<unsigned char>*, std::string*, const std::string&,
                                void*) { return false; }};
}

template <class T>
float Load(const char* bytes, bool normalized) {
    T value;
    // Copied, since the bytes need not be aligned for T.
    std::memcpy(&value, bytes, sizeof value);
    const auto number = static_cast<float>(value);
    // The signed types reach one further down than up: -128 / 127 is just below -1 and is raised
    // to it.
    return normalized ? std::max(number / static_cast<float>(std::numeric_limits<T>::max()), -1.0F)
                      : number;
}

// glTF normalizes just the types of 8 and 16 bits, so the flag is passed over for the two wider
// ones.
float LoadComponent(const char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
        return Load<std::int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return Load<std::uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
        return Load<std::int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return Load<std::uint16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return Load<std::uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return Load<float>(bytes, false);
    default:
        throw FormatError("an accessor has an unknown type of component");
    }
}

}  // namespace

GltfFile::GltfFile(const std::string& bytes) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(KeepPicture, nullptr);
    loader.SetFsCallbacks(NoFiles());
    // The library leaves a chunk's header out when it checks the chunk's length.
    constexpr int ChunkHeader = 8;
    // A read that runs over by one header lands in these zeros; `size` still gives the true
    // length.
    const std::string padded = bytes + std::string(ChunkHeader, '\0');
    const auto* data = reinterpret_cast<const unsigned char*>(padded.data());
    const auto size = static_cast<unsigned>(bytes.size());
    std::string error;
    std::string warning;
    // The binary form begins with these four letters; other input is tried as JSON.
    const bool loaded =
        bytes.starts_with("glTF")
            ? loader.LoadBinaryFromMemory(this, &error, &warning, data, size)
            : loader.LoadASCIIFromString(this, &error, &warning, padded.data(), size, "");
    if (!loaded) {
        throw FormatError("it is no valid glTF file: " + Trim(error));
    }
}

List<Vector4> GltfFile::Vectors(int accessor) const {
    const auto [numbers, width] = Numbers(accessor);
    // A scalar, such as a key's time or an index, lands in x. Of an element wider than four, the
    // first four components are kept.
    auto vectors = List<Vector4>::Repeat({0, 0, 0, 1}, numbers.Count() / width);
    for (int i = 0; i < vectors.Count(); ++i) {
        for (int part = 0; part < std::min(width, 4); ++part) {
            vectors[i][part] = numbers[i * width + part];
        }
    }
    return vectors;
}

List<Matrix4> GltfFile::Matrices(int accessor) const {
    const List<float> numbers = Numbers(accessor).first;
    auto matrices = List<Matrix4>::Repeat(Matrix4(1), numbers.Count() / 16);
    for (int i = 0; i < matrices.Count() * 16; ++i) {
        // Both glTF and glm store column by column. Number 22 goes to matrix 1, column 1, row 2.
        matrices[i / 16][i / 4 % 4][i % 4] = numbers[i];
    }
    return matrices;
}

// The result points into this object, so it must not outlive it.
std::string_view GltfFile::PictureBytes(int texture) const {
    const tinygltf::Image& image = At(images, At(textures, texture, "texture").source, "image");
    if (image.bufferView != -1) {
        return ViewBytes(image.bufferView);
    }
    return {reinterpret_cast<const char*>(image.image.data()), image.image.size()};
}

std::string_view GltfFile::ViewBytes(int view) const {
    const tinygltf::BufferView& range = At(bufferViews, view, "buffer view");
    const std::vector<unsigned char>& data = At(buffers, range.buffer, "buffer").data;
    // Compares the length with what is left after the offset, because the sum of the two could
    // overflow.
    if (range.byteOffset > data.size() || range.byteLength > data.size() - range.byteOffset) {
        throw FormatError(Format("buffer view {0} reaches beyond its buffer", view));
    }
    return {reinterpret_cast<const char*>(data.data()) + range.byteOffset, range.byteLength};
}

std::pair<List<float>, int> GltfFile::Numbers(int accessor) const {
    const tinygltf::Accessor& source = At(accessors, accessor, "accessor");
    // Has to come before the stride: it throws for an accessor without a valid view, whose index
    // is used unchecked below.
    const std::string_view bytes = ViewBytes(source.bufferView);
    const int width = tinygltf::GetNumComponentsInType(source.type);
    const int size = tinygltf::GetComponentSizeInBytes(source.componentType);
    const int stride = source.ByteStride(bufferViews[source.bufferView]);
    // The library answers -1 for what it does not know. That must be caught before it enters the
    // unsigned arithmetic below.
    if (width < 1 || size < 1 || stride < 1 || source.sparse.isSparse) {
        throw FormatError(Format("accessor {0} is of a kind that cannot be read", accessor));
    }
    // A huge count or offset is refused by itself before it enters the sum. The last element needs
    // its own size, not a full stride: three elements of 12 bytes, 16 apart and from offset 4, end
    // at 4 + 32 + 12 = 48.
    if (source.count < 1 || source.count > bytes.size() || source.byteOffset > bytes.size() ||
        source.byteOffset + (source.count - 1) * stride + width * size > bytes.size()) {
        throw FormatError(Format("accessor {0} does not fit its buffer view", accessor));
    }
    List<float> numbers;
    for (std::size_t i = 0; i < source.count * width; ++i) {
        // i / width is the element and i % width its component. With a width of 3, a stride of 16
        // and floats, number 5 lies 16 + 8 = 24 bytes after the start.
        const std::size_t offset = source.byteOffset + i / width * stride + i % width * size;
        // Infinity and NaN stop here, so the callers deal with finite numbers.
        if (!std::isfinite(numbers.Add(LoadComponent(&bytes[offset], source)))) {
            throw FormatError(Format("accessor {0} holds something that is no number", accessor));
        }
    }
    return {std::move(numbers), width};
}

}  // namespace r47
