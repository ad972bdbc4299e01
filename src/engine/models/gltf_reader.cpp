// Makes a Model of a glTF file. The file's space is right-handed, so everything is mirrored in x;
// a figure then looks the same, and still faces +z.
#include <glm/exponential.hpp>
#include <glm/matrix.hpp>

#include <numeric>
#include <set>

#include "engine/models/gltf_file.h"
#include "engine/models/model.h"

namespace r47 {
namespace {

// Bounds the recursion of ReadNode, so that a long chain of nodes cannot use up the stack.
constexpr int MaxDepth = 64;
constexpr float DisplayGamma = 2.2F;

// A mirror in x flips the x of a point. It also reverses the sense of a turn, so a rotation keeps
// x and w and negates y and z: a quarter turn about y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0,
// 0.71). A scale stays as it is.
Vector4 Mirrored(NodeProperty property, Vector4 value) {
    return value * (property == NodeProperty::Position   ? Vector4(-1, 1, 1, 1)
                    : property == NodeProperty::Rotation ? Vector4(1, -1, -1, 1)
                                                         : Vector4(1));
}

// Serves normals as well, since the mirror treats directions and points alike.
Vector3 Mirrored(Vector4 point) { return Mirrored(NodeProperty::Position, point); }

Matrix4 Mirrored(const Matrix4& matrix) {
    Matrix4 mirror(1);
    mirror[0][0] = -1;
    // The right factor takes a mirrored point back to the file's space and the left one returns
    // the result to ours. A mirror is its own inverse, so products of such matrices still agree.
    return mirror * matrix * mirror;
}

// Components that the file leaves out keep their value from `vector`, so callers pass the default
// of glTF there.
Vector4 VectorOr(const std::vector<double>& numbers, Vector4 vector) {
    for (int i = 0; i < std::min<int>(std::ssize(numbers), 4); ++i) {
        vector[i] = static_cast<float>(numbers[i]);
    }
    return vector;
}

// The file's colours are linear; ours are as displayed.
Color Displayed(Vector4 linear) {
    // A fractional power needs a base that is not negative. Linear 0.5 is shown as about 0.73;
    // alpha is no brightness and stays as it is.
    const Vector3 shown = glm::pow(glm::max(Vector3(linear), 0.0F), Vector3(1 / DisplayGamma));
    return {shown.r, shown.g, shown.b, linear.a};
}

// A member of another type reads as false or empty.
template <class T>
T Extra(const tinygltf::Value& extras, const std::string& name) {
    return extras.Has(name) ? extras.Get(name).Get<T>() : T();
}

void ReadTransform(const tinygltf::Node& node, Model::Part& part) {
    // A node has either a matrix of sixteen numbers or separate parts, each of which may be
    // absent.
    if (node.matrix.size() != 16) {
        const Vector4 turn =
            Mirrored(NodeProperty::Rotation, VectorOr(node.rotation, {0, 0, 0, 1}));
        part.position = Mirrored(VectorOr(node.translation, {}));
        // The file puts w last while the constructor takes it first. The numbers need not have
        // unit length, so they are normalized.
        part.rotation = glm::normalize(Quaternion(turn.w, Vector3(turn)));
        part.scale = VectorOr(node.scale, Vector4(1));
        return;
    }
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) {
        matrix[i / 4][i % 4] = static_cast<float>(node.matrix[i]);
    }
    matrix = Mirrored(matrix);
    const glm::mat3 axes = matrix;
    part.position = matrix[3];
    // The rotation is built from the z and y axes alone and cannot hold a reflection. The sign of
    // the determinant therefore goes into the scale of x: axes of (-2, 0, 0), (0, 1, 0) and (0, 0,
    // 1) give no turn and a scale of (-2, 1, 1).
    part.rotation = LookRotation(axes[2], axes[1]);
    part.scale = {std::copysign(glm::length(axes[0]), glm::determinant(axes)), glm::length(axes[1]),
                  glm::length(axes[2])};
}

// In the layout of a track's value, with w last. The part is mirrored already, so this must not be
// mirrored again.
Vector4 RestValue(const Model::Part& part, NodeProperty property) {
    if (property == NodeProperty::Rotation) {
        return {part.rotation.x, part.rotation.y, part.rotation.z, part.rotation.w};
    }
    return {property == NodeProperty::Position ? part.position : part.scale, 0};
}

// Builds one Model in steps that depend on each other: nodes become parts, meshes and skins are
// attached to them, clips are read, and gaps between the clips are filled. partOfNode_ leads from
// the file's node numbers to places in model_->parts, and paths_ runs parallel to those parts.
// What the members gather is not reset, so a reader is good for one Read.
class ModelReader {
public:
    explicit ModelReader(const std::string& bytes) : file_(bytes) {}

    Ref<Model> Read() {
        // The library gives -1 when the file names no default scene; the first one is taken then.
        const tinygltf::Scene& scene = At(file_.scenes, std::max(file_.defaultScene, 0), "scene");
        for (const int node : scene.nodes) {
            ReadNode(node, -1, 0);
        }
        // Waits until the whole tree is read, because a skin may name nodes that come later. The
        // parts no longer grow from here on, so the reference passed along stays valid.
        for (const auto& [node, part] : partOfNode_) {
            ReadSurfaces(file_.nodes[node], model_->parts[part]);
        }
        for (const tinygltf::Animation& animation : file_.animations) {
            ReadClip(animation);
        }
        // Needs moved_ and the states of all clips, so it follows the last of them.
        AddRestTracks();
        model_->baked = Extra<bool>(scene.extras, "baked");
        model_->components = SplitNonEmpty(Extra<std::string>(scene.extras, "components"), ' ');
        return model_;
    }

private:
    template <class T>
    static const T& At(const std::vector<T>& items, long long index, std::string_view what) {
        return GltfFile::At(items, index, what);
    }

    void ReadNode(int index, int parent, int depth) {
        const tinygltf::Node& node = At(file_.nodes, index, "node");
        // Taken before the part is added, and equal to its place in the list. Parents therefore
        // come before their children.
        const int own = model_->parts.Count();
        // Refusing a second visit rejects a node with two parents and also ends a cycle.
        if (depth > MaxDepth || !partOfNode_.TryAdd(index, own)) {
            throw FormatError(Format("node {0} is used twice or lies too deep", index));
        }
        // A slash separates the names in a path, so a name may not contain one.
        Model::Part part{.name = node.name.empty() ? "Node" : Replace(node.name, "/", "_"),
                         .parent = parent};
        const std::string folder = parent < 0 ? "" : paths_[parent] + "/";
        // Tracks name their part by its path, which must therefore be unique. If node 7 is a
        // second "Arm" under one parent it becomes "Arm_7", and "Arm_7_7" should that be taken as
        // well.
        while (!takenPaths_.Add(folder + part.name)) {
            part.name += Format("_{0}", index);
        }
        // Added along with the part and before the children, which look up their parent's path by
        // its number.
        paths_.Add(folder + part.name);
        ReadTransform(node, part);
        model_->parts.Add(std::move(part));
        for (const int child : node.children) {
            ReadNode(child, own, depth + 1);
        }
    }

    void ReadSurfaces(const tinygltf::Node& node, Model::Part& part) {
        if (node.mesh < 0) {
            return;
        }
        // Without a skin the list is empty, and its count of 0 tells ReadVertices to leave out
        // joints and weights.
        const List<Matrix4> bindPoses = node.skin < 0 ? List<Matrix4>() : ReadSkin(node.skin, part);
        // Each primitive names its own material, so each becomes a surface with a mesh of its own.
        for (const tinygltf::Primitive& primitive :
             At(file_.meshes, node.mesh, "mesh").primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                throw FormatError("a mesh is not a list of triangles");
            }
            std::vector<MeshVertex> vertices = ReadVertices(primitive, bindPoses.Count());
            std::vector<std::uint32_t> indices = ReadIndices(primitive, vertices.size());
            const auto mesh = New<SkinnedMesh>(std::move(vertices), std::move(indices));
            mesh->bindPoses = bindPoses;
            part.surfaces.Add({mesh, MaterialFor(primitive.material)});
        }
    }

    List<Matrix4> ReadSkin(int index, Model::Part& part) const {
        const tinygltf::Skin& skin = At(file_.skins, index, "skin");
        if (skin.joints.size() > Mesh::MaxBones) {
            throw FormatError(Format("a skin has more than {0} bones", Mesh::MaxBones));
        }
        // glTF takes identity matrices when a skin gives none. MaxBones of them are enough after
        // the check above.
        const List<Matrix4> given = skin.inverseBindMatrices < 0
                                        ? List<Matrix4>::Repeat(Matrix4(1), Mesh::MaxBones)
                                        : file_.Matrices(skin.inverseBindMatrices);
        List<Matrix4> bindPoses;
        for (const int joint : skin.joints) {
            // A vertex names a bone by its place in skin.joints, so the bones and the bind poses
            // must both keep that order.
            part.bones.Add(partOfNode_[joint]);
            // The count before the addition is the number of the joint at hand.
            bindPoses.Add(Mirrored(given[bindPoses.Count()]));
        }
        return bindPoses;
    }

    std::vector<MeshVertex> ReadVertices(const tinygltf::Primitive& primitive, int bones) const {
        // An attribute that the primitive lacks gives an empty list, and GetOr below then fills in
        // for each vertex.
        const auto attribute = [&](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? List<Vector4>()
                                                       : file_.Vectors(found->second);
        };
        const List<Vector4> normals = attribute("NORMAL");
        const List<Vector4> uvs = attribute("TEXCOORD_0");
        const List<Vector4> colors = attribute("COLOR_0");
        const List<Vector4> joints = attribute("JOINTS_0");
        const List<Vector4> weights = attribute("WEIGHTS_0");
        std::vector<MeshVertex> vertices;
        for (const Vector4& position : attribute("POSITION")) {
            const auto i = std::ssize(vertices);
            // Without normals a vertex points up, and without colours it is white. glTF measures v
            // from the top of the picture, so it is turned over: 0.25 becomes 0.75.
            MeshVertex vertex{.position = Mirrored(position),
                              .normal = Mirrored(normals.GetOr(i, {0, 1, 0, 0})),
                              .uv = {uvs.GetOr(i).x, 1 - uvs.GetOr(i).y},
                              .color = Rgba::From(Displayed(colors.GetOr(i, Vector4(1))))};
            for (int k = 0; bones > 0 && k < 4; ++k) {
                // Checked before the cast, because a float that does not fit the small integer has
                // no defined result.
                if (joints[i][k] < 0 || joints[i][k] >= bones) {
                    throw FormatError("a vertex names a bone that its skin lacks");
                }
                vertex.joints[k] = static_cast<std::uint8_t>(joints[i][k]);
                vertex.weights[k] = weights[i][k];
            }
            vertices.push_back(vertex);
        }
        return vertices;
    }

    std::vector<std::uint32_t> ReadIndices(const tinygltf::Primitive& primitive,
                                           std::size_t vertexCount) const {
        std::vector<std::uint32_t> indices;
        // Without indices the vertices are used in their order, three to a triangle.
        if (primitive.indices < 0) {
            indices.resize(vertexCount);
            std::iota(indices.begin(), indices.end(), 0);
        } else {
            // Indices arrive as floats too, each in the x of its vector.
            for (const Vector4& index : file_.Vectors(primitive.indices)) {
                indices.push_back(ToInt(index.x));
            }
        }
        // Mirroring has turned each triangle inside out.
        for (std::size_t i = 2; i < indices.size(); i += 3) {
            // Exchanging two corners restores the facing: 0, 1, 2 becomes 0, 2, 1. Since i is the
            // third corner, an incomplete triangle at the end is left alone.
            std::swap(indices[i - 1], indices[i]);
        }
        return indices;
    }

    Ref<Material> MaterialFor(int index) {
        if (index < 0) {
            return Material::Default(Shaders::Lit);
        }
        // Primitives that name the same material share one object, and its picture is decoded
        // once.
        if (materials_.ContainsKey(index)) {
            return materials_[index];
        }
        const auto& source = At(file_.materials, index, "material").pbrMetallicRoughness;
        const Ref<Material> material = New<Material>(Shader::Find(Shaders::Lit));
        material->SetMainColor(Displayed(VectorOr(source.baseColorFactor, Vector4(1))));
        if (const int picture = source.baseColorTexture.index; picture >= 0) {
            const Ref<Texture> texture = Texture::Decode(std::string(file_.PictureBytes(picture)));
            // The wrap and filter are set here for each texture; the file's own sampler is not
            // consulted.
            texture->wrap = TextureWrap::Repeat;
            texture->filter = TextureFilter::Mipmapped;
            material->SetMainTexture(texture);
        }
        return materials_.Add(index, material);
    }

    void ReadClip(const tinygltf::Animation& animation) {
        const Dict<std::string, NodeProperty> properties = {{"translation", NodeProperty::Position},
                                                            {"rotation", NodeProperty::Rotation},
                                                            {"scale", NodeProperty::Scale}};
        const Ref<AnimationClip> clip = New<AnimationClip>();
        clip->name = animation.name;
        clip->loop = Extra<bool>(animation.extras, "loop");
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            const NodeProperty* property = properties.Find(channel.target_path);
            const int* part = partOfNode_.Find(channel.target_node);
            // Passes over channels for other properties, such as the weights of morph targets, and
            // for nodes outside the scene that was read.
            if (!property || !part) {
                continue;
            }
            AnimationClip::Track track{.path = paths_[*part], .property = *property};
            ReadKeys(At(animation.samplers, channel.sampler, "sampler"), track);
            // ReadKeys has sorted the keys, so the last is the latest. There is at least one, as
            // an accessor without elements has already been refused.
            clip->length = std::max(clip->length, track.keys.Last().time);
            clip->tracks.Add(std::move(track));
            moved_.emplace(*part, *property);
        }
        // The state shares the clip, so AddRestTracks can still add tracks to it.
        model_->controller->states.Add({.name = clip->name, .clip = clip});
    }

    void ReadKeys(const tinygltf::AnimationSampler& sampler, AnimationClip::Track& track) const {
        // A spline's value stands between its two tangents, which are passed over.
        const int stride = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;
        const List<Vector4> values = file_.Vectors(sampler.output);
        for (const Vector4& time : file_.Vectors(sampler.input)) {
            // The number of keys so far is the number of this one. Key 2 of a spline reads value 2
            // * 3 + 1 = 7; otherwise the stride is 1 and half of it rounds to 0.
            const Vector4 value = values[track.keys.Count() * stride + stride / 2];
            track.keys.Add({time.x, Mirrored(track.property, value)});
        }
        // Sorting has to wait until here, since times and values are paired by their order in the
        // file.
        track.keys.SortBy([](const AnimationClip::Key& key) { return key.time; });
        // Under STEP a value holds until the next key, so the track goes without easing.
        if (sampler.interpolation == "STEP") {
            track.ease.reset();
        }
    }

    // What one clip moves the others must put back, or it would stay as that clip left it.
    void AddRestTracks() const {
        // A set holds each pair once, however many clips move it.
        for (const auto& [part, property] : moved_) {
            const auto moves = [&](const AnimationClip::Track& track) {
                return track.property == property && track.path == paths_[part];
            };
            for (const AnimatorController::State& state : model_->controller->states) {
                if (!state.clip->tracks.Exists(moves)) {
                    // If one clip moves the hips and another does not, the second gets a single
                    // key with their resting position. At time 0 it does not make the clip longer.
                    state.clip->tracks.Add(
                        {paths_[part], property, {{0, RestValue(model_->parts[part], property)}}});
                }
            }
        }
    }

    GltfFile file_;
    Ref<Model> model_ = New<Model>();
    Dict<int, int> partOfNode_;
    // One for each part, in the same order.
    List<std::string> paths_;
    HashSet<std::string> takenPaths_;
    // By the material's number in the file.
    Dict<int, Ref<Material>> materials_;
    // The parts and properties that at least one clip moves.
    std::set<std::pair<int, NodeProperty>> moved_;
};

// The reader and its parsed file last for this call; the Model lives on through its Ref.
List<Ref<Asset>> DecodeModel(const AssetFile& file) { return {ModelReader(file.bytes).Read()}; }

}  // namespace

// Both endings share one decoder, as GltfFile tells the two forms apart by their first bytes.
R47_ASSET_DECODER(".glb", DecodeModel);
R47_ASSET_DECODER(".gltf", DecodeModel);

}  // namespace r47
