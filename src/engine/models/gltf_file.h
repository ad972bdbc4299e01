// A parsed glTF file, with checked access to its data. Only the model reader includes this.
#pragma once

#include <tiny_gltf.h>

#include "engine/math/math.h"

namespace r47 {

class GltfFile : public tinygltf::Model {
public:
    // Takes either form. Throws a FormatError, also for a file that refers to other files.
    explicit GltfFile(const std::string& bytes);

    template <class T>
    static const T& At(const std::vector<T>& items, long long index, std::string_view what) {
        if (index < 0 || index >= std::ssize(items)) {
            throw FormatError(Format("there is no {0} {1}", what, index));
        }
        return items[index];
    }

    // The elements of an accessor; components that it lacks are those of (0, 0, 0, 1).
    List<Vector4> Vectors(int accessor) const;
    List<Matrix4> Matrices(int accessor) const;
    // The picture file that a texture shows.
    std::string_view PictureBytes(int texture) const;

private:
    std::string_view ViewBytes(int view) const;
    // Every component of every element, and how many make an element.
    std::pair<List<float>, int> Numbers(int accessor) const;
};

}  // namespace r47
