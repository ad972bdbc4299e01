/*
 * Builds a glTF model in memory, with a skeleton, one skinned mesh and the clips, and returns it
 * as a binary file. The constructor writes the bones first, as nodes numbered like the sculpture's
 * bones, and then the mesh as the node after them. Clips address their bones by those numbers, and
 * Finish comes last, since it adds the scene and writes out what has been gathered. Numeric data
 * goes through AddAccessor into one shared buffer.
 */
#include "devtools/pack/figures/glb_writer.h"

#include <glm/exponential.hpp>
#include <tiny_gltf.h>

#include <sstream>

namespace r47::pack {
namespace {

// The game finds a figure's body by the start of this name.
constexpr const char* SkinName = "SG_MX_Skin";
// Vertex colours in glTF are linear, so colours meant for display are raised to this power.
constexpr float DisplayGamma = 2.2F;

using Bytes4 = glm::vec<4, std::uint8_t>;
using Shorts4 = glm::vec<4, std::uint16_t>;

// The file's space is ours mirrored in x.
Vector3 Mirrored(Vector3 point) { return {-point.x, point.y, point.z}; }
// Mirroring in x keeps the sense of a turn about x and reverses turns about y and z. The result is
// in the order x, y, z, w, as glTF stores it.
Vector4 Mirrored(Quaternion turn) { return {turn.x, -turn.y, -turn.z, turn.w}; }

class GlbWriter {
public:
    GlbWriter(const Sculpture& sculpture, float scale) : sculpture_(sculpture), scale_(scale) {
        // AddAccessor appends to buffer 0, so this has to exist before bones and mesh are added.
        file_.buffers.emplace_back();
        AddBones();
        AddMesh();
    }

    void AddClip(const PosedClip& clip) {
        tinygltf::Animation& animation = file_.animations.emplace_back();
        animation.name = clip.name;
        animation.extras = tinygltf::Value({{"loop", tinygltf::Value(clip.loop)}});
        for (int bone = 0; bone < sculpture_.bones.Count(); ++bone) {
            // Gathers this bone's pose from each key of the clip. A pose that does not name the
            // bone leaves it at rest for that key.
            const List<BonePose> poses = clip.poses.Select(
                [&](const Pose& pose) { return pose.GetOr(sculpture_.bones[bone].name); });
            const auto turns =
                poses.Select([](const BonePose& pose) { return Mirrored(pose.turn); });
            // A translation channel replaces the node's own translation, so the rest place has to
            // be part of each value.
            const auto places = poses.Select(
                [&](const BonePose& pose) { return RestPlace(bone) + Place(pose.shift); });
            // The root's turn is always written, so that even a still clip has its length.
            if (bone == 0 || turns.Count([](Vector4 turn) { return turn.w != 1; }) > 0) {
                AddChannel(bone, "rotation", clip.length, turns, TINYGLTF_TYPE_VEC4);
            }
            // Without a shift in some pose, the node's own translation holds, and no channel is
            // needed.
            if (poses.Exists([](const BonePose& pose) { return pose.shift != Vector3(0); })) {
                AddChannel(bone, "translation", clip.length, places, TINYGLTF_TYPE_VEC3);
            }
        }
    }

    std::string Finish(const ModelExtras& extras) {
        tinygltf::Scene& scene = file_.scenes.emplace_back();
        // The scene has two roots: bone 0, which brings its children along, and the mesh, whose
        // node number equals the count of bones.
        scene.nodes = {0, sculpture_.bones.Count()};
        scene.extras = tinygltf::Value({{"components", tinygltf::Value(extras.components)},
                                        {"baked", tinygltf::Value(extras.baked)}});
        std::ostringstream bytes;
        // The last two arguments turn off indented text and ask for the binary form.
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&file_, bytes, false, true);
        return bytes.str();
    }

private:
    Vector3 Place(Vector3 point) const { return Mirrored(point) * scale_; }

    // Nodes are placed relative to their parent, while the sculpture measures from the origin.
    // Bones have no turn at rest, so a difference is enough. The root has no parent and is
    // measured from the origin itself.
    Vector3 RestPlace(int index) const {
        const Sculpture::Bone& bone = sculpture_.bones[index];
        return Place(bone.position - sculpture_.bones.GetOr(bone.parent).position);
    }

    void AddBones() {
        tinygltf::Skin& skin = file_.skins.emplace_back();
        List<Matrix4> bindPoses;
        for (const Sculpture::Bone& bone : sculpture_.bones) {
            // Taken before the bone is added, this is its number as node, as joint and as bind
            // pose; the three must stay in step.
            const int index = bindPoses.Count();
            const Vector3 place = RestPlace(index);
            file_.nodes.emplace_back().name = bone.name;
            file_.nodes.back().translation = {place.x, place.y, place.z};
            if (bone.parent >= 0) {
                // A parent must come before its children in the sculpture, or its node would not
                // exist yet.
                file_.nodes[bone.parent].children.push_back(index);
            }
            skin.joints.push_back(index);
            // The inverse of a bone's rest pose. As bones are unturned at rest, it just moves back
            // by their place: a bone at height 0.72 gets -0.72 at scale 1.
            bindPoses.Add(ComposeMatrix(-Place(bone.position), Quaternion(), Vector3(1)));
        }
        skin.inverseBindMatrices = AddAccessor(bindPoses, TINYGLTF_TYPE_MAT4);
    }

    void AddMesh() {
        List<Vector3> positions;
        List<Vector3> normals;
        List<Shorts4> colors;
        List<Bytes4> joints;
        List<std::uint16_t> indices;
        for (const Sculpture::Face& face : sculpture_.faces) {
            const int first = positions.Count();
            // Shades are made by multiplying colours and may pass 1, which would overflow the
            // integers below.
            const Vector3 shown = glm::min(Vector3(face.color.r, face.color.g, face.color.b), 1.0F);
            // Faces do not share corners, so each keeps its own normal and its edges stay sharp.
            for (const Vector3& corner : face.corners) {
                positions.Add(Place(corner));
                normals.Add(Mirrored(face.normal));
                // A shown 0.5 becomes about 0.218 and is stored as about 14263. Sixteen bits keep
                // dark shades apart: 0.1 becomes 0.0063, less than two steps out of 255.
                colors.Add(Vector4(glm::pow(shown, Vector3(DisplayGamma)), 1) * 65535.0F);
                // A corner follows one bone, whose number must fit into a byte.
                joints.Add({face.bone, 0, 0, 0});
            }
            // Cuts the face into a fan around its first corner: four corners give 0, 2, 1 and 0,
            // 3, 2. The last two are swapped because mirroring turns the winding round, and the
            // faces would otherwise look inwards. Corner numbers are stored in 16 bits, which
            // limits the size of a figure.
            for (int last = first + 2; last < positions.Count(); ++last) {
                for (const int index : {first, last, last - 1}) {
                    indices.Add(index);
                }
            }
        }
        // As normalized bytes, 255 is a weight of 1, so each corner moves rigidly with its bone.
        const auto weights = List<Bytes4>::Repeat({255, 0, 0, 0}, positions.Count());
        constexpr int Byte = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        constexpr int Short = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        tinygltf::Primitive& primitive = file_.meshes.emplace_back().primitives.emplace_back();
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.indices = AddAccessor(indices, TINYGLTF_TYPE_SCALAR, Short);
        primitive.attributes = {
            {"POSITION", AddAccessor(positions, TINYGLTF_TYPE_VEC3)},
            {"NORMAL", AddAccessor(normals, TINYGLTF_TYPE_VEC3)},
            {"COLOR_0", AddAccessor(colors, TINYGLTF_TYPE_VEC4, Short, true)},
            {"JOINTS_0", AddAccessor(joints, TINYGLTF_TYPE_VEC4, Byte)},
            {"WEIGHTS_0", AddAccessor(weights, TINYGLTF_TYPE_VEC4, Byte, true)}};
        // The format requires bounds for positions. They start from the first point, so the
        // sculpture needs at least one face.
        StateBounds(file_.accessors[primitive.attributes["POSITION"]], positions);
        tinygltf::Node& node = file_.nodes.emplace_back();
        node.name = SkinName;
        node.mesh = node.skin = 0;
    }

    static void StateBounds(tinygltf::Accessor& accessor, const List<Vector3>& points) {
        Vector3 min = points.First();
        Vector3 max = min;
        for (const Vector3& point : points) {
            min = glm::min(min, point);
            max = glm::max(max, point);
        }
        accessor.minValues = {min.x, min.y, min.z};
        accessor.maxValues = {max.x, max.y, max.z};
    }

    template <class T>
    void AddChannel(int bone, const char* path, float length, const List<T>& values, int type) {
        List<float> times;
        for (int i = 0; i < values.Count(); ++i) {
            // Spreads the poses evenly, ends included: four poses over 1.2 seconds fall at 0, 0.4,
            // 0.8 and 1.2. A clip needs two or more poses, as one would divide by zero.
            times.Add(length * i / (values.Count() - 1));
        }
        // The channel goes to the newest animation, which is the one that AddClip has just
        // started.
        tinygltf::Animation& animation = file_.animations.back();
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = bone;
        channel.target_path = path;
        tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
        sampler.input = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
        sampler.output = AddAccessor(values, type);
        // Bounds are required for key times as well. Channels with equal times share this accessor
        // and write the same bounds again.
        file_.accessors[sampler.input].minValues = {0};
        file_.accessors[sampler.input].maxValues = {times.Last()};
    }

    // Equal data is stored once.
    template <class T>
    int AddAccessor(const List<T>& items, int type, int component = TINYGLTF_COMPONENT_TYPE_FLOAT,
                    bool normalized = false) {
        // Reads the items as raw bytes from the first one on, so the list must not be empty.
        const std::string bytes(reinterpret_cast<const char*>(&items[0]),
                                items.Span().size_bytes());
        // Type and component are part of the key, since equal bytes can mean different things,
        // such as vectors or single numbers.
        const std::string key = Format("{0} {1} ", type, component) + bytes;
        // The count before adding is the number that the new accessor will get.
        if (!accessors_.TryAdd(key, static_cast<int>(file_.accessors.size()))) {
            return accessors_[key];
        }
        std::vector<unsigned char>& data = file_.buffers[0].data;
        tinygltf::Accessor& accessor = file_.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(file_.bufferViews.size());
        accessor.count = items.Count();
        accessor.type = type;
        accessor.componentType = component;
        accessor.normalized = normalized;
        tinygltf::BufferView& view = file_.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = bytes.size();
        data.insert(data.end(), bytes.begin(), bytes.end());
        // Pads to a multiple of four, so that the next view starts aligned as glTF demands. Three
        // indices take 6 bytes and fill 8, while the view keeps the true length of 6.
        data.resize(DivideUp(data.size(), 4U) * 4);
        return accessors_[key];
    }

    const Sculpture& sculpture_;
    float scale_;
    tinygltf::Model file_;
    Dict<std::string, int> accessors_;
};

}  // namespace

std::string WriteGlb(const Sculpture& sculpture, const List<PosedClip>& clips, float scale,
                     const ModelExtras& extras) {
    GlbWriter writer(sculpture, scale);
    for (const PosedClip& clip : clips) {
        writer.AddClip(clip);
    }
    return writer.Finish(extras);
}

}  // namespace r47::pack
