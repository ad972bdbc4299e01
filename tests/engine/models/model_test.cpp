/*
 * Builds a tiny GLB file in memory, decodes it and checks the nodes, skin, clips and baked
 * textures that come of it. Json describes the scene, Glb adds the binary data and the file's
 * framing, and Decode sends the result through the asset decoders. The offsets in Json and the
 * order of the numbers in Glb belong together, so a change to one needs the other. The last test
 * damages the same file in many ways and expects nothing worse than an AssetError.
 */
#include "engine/models/model.h"

#include <cstring>

#include "engine/animation/animator.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Copies the items' memory as it stands, in the machine's byte order. The list must not be empty,
// since its first item is looked at.
template <class T>
std::string BytesOf(const List<T>& items) {
    return {reinterpret_cast<const char*>(&items[0]), items.Span().size_bytes()};
}

// One triangle that faces +z on a bone "Arm", which the clip "Wave" turns a quarter about z.
constexpr const char* Json = R"({"asset": {"version": "2.0"},
  "scenes": [{"nodes": [0, 2], "extras": {"baked": false}}],
  "nodes": [{"name": "Arm", "children": [1]}, {"name": "Hand", "translation": [1, 0, 0]},
            {"name": "Skin", "mesh": 0, "skin": 0}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 3, "WEIGHTS_0": 4}}]}],
  "skins": [{"joints": [0]}],
  "animations": [{"name": "Rest", "channels": [], "samplers": []},
    {"name": "Wave", "samplers": [{"input": 1, "output": 2}],
     "channels": [{"sampler": 0, "target": {"node": 0, "path": "rotation"}}]}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "count": 2, "type": "SCALAR"},
    {"bufferView": 0, "byteOffset": 44, "componentType": 5126, "count": 2, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 0, "componentType": 5121, "count": 3, "type": "VEC4"},
    {"bufferView": 0, "byteOffset": 76, "componentType": 5121, "count": 3, "type": "VEC4",
     "normalized": true}],
  "bufferViews": [{"buffer": 0, "byteLength": 88}], "buffers": [{"byteLength": 88}]})";

std::string Glb(std::string json) {
    const float half = std::sqrt(0.5F);
    // 36 bytes of positions, the key times 0 and 1 from 36, two rotations from 44, none and a
    // quarter turn about z, and the weights from 76: 88 in all. On a little-endian machine each
    // 255 gives the bytes 255, 0, 0, 0, a full weight on the first joint. The joints are read from
    // offset 0, where the first corner's zeros name joint 0.
    const std::string data =
        BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, half, half}) +
        BytesOf<int>({255, 255, 255});
    // GLB chunks are multiples of four bytes long, and JSON is padded with spaces.
    json.resize(DivideUp(json.size(), 4U) * 4, ' ');
    const auto length = [](std::size_t size) { return BytesOf<int>({static_cast<int>(size)}); };
    // A chunk's type has four bytes, so the zero that ends "BIN" is taken along.
    const std::string chunks =
        length(json.size()) + "JSON" + json + length(data.size()) + std::string("BIN", 4) + data;
    // The length in the header counts the header's own 12 bytes too.
    return "glTF" + length(2) + length(12 + chunks.size()) + chunks;
}

Ref<Model> Decode(const std::string& bytes) {
    return AssetDecoders::Decode({"models/arm.glb", bytes, nullptr})[0].As<Model>();
}

bool Near(Vector3 a, Vector3 b) { return glm::distance(a, b) < 1e-4F; }

TEST(Model, BecomesNodesWhoseClipsMoveBonesAndSkin) {
    const Handle<Node> figure = Decode(Glb(Json))->Instantiate();
    const Handle<Node> hand = figure->FindDescendant("Hand");
    const auto skin = figure->Find("Skin")->GetComponent<SkinnedMeshRenderer>();
    const auto corner = [&](int i) {
        return skin->mesh->Vertices()[skin->mesh->Indices()[i]].position;
    };
    // The file puts the hand at x = 1: x is mirrored on the way in.
    EXPECT_TRUE(Near(hand->Position(), {-1, 0, 0}));
    // Mirroring alone would turn the triangle to -z, so the order of its corners has to be
    // reversed as well.
    EXPECT_TRUE(Near(glm::cross(corner(1) - corner(0), corner(2) - corner(0)), Axis::Forward));

    const Handle<Animator> animator = figure->GetComponent<Animator>();
    animator->Play("Wave");
    // Far past the clip's one second: it holds its last key, where a loop would be back at its
    // start.
    animator->Step(5);
    EXPECT_TRUE(Near(hand->Position(), {0, 1, 0}));
    // The skin has to follow the bone, so the point where the hand rested goes where the hand
    // went.
    EXPECT_TRUE(Near(MultiplyPoint(skin->BoneMatrices()[0], {-1, 0, 0}), {0, 1, 0}));
    // This clip moves nothing, so the bone returns to its rest pose at once, without a step.
    animator->Play("Rest");
    EXPECT_TRUE(Near(hand->Position(), {-1, 0, 0}));
}

TEST(Model, ABakedOneIsOneNodeWithItsClipsAsTextures) {
    const Handle<Node> soldier = Decode(Glb(Replace(Json, "false", "true")))->Instantiate();
    // The bones are gone; their motion is in the textures.
    EXPECT_EQ(soldier->ChildCount(), 0);
    EXPECT_EQ(soldier->GetComponent<MeshRenderer>()->mesh->Vertices().size(), 3U);

    const Handle<Model> model = soldier->GetComponent<ModelRoot>()->model;
    const Ref<Texture> map = model->BakedClip("Wave");
    std::array<Vector4, 3> lastFrame;
    // The last three pixels are the last frame, one for each corner. Corner 1 started at (-1, 0,
    // 0) and ends a quarter turn on.
    std::memcpy(lastFrame.data(), map->Bytes().last(sizeof lastFrame).data(), sizeof lastFrame);
    EXPECT_TRUE(Near(lastFrame[1], {0, 1, 0}));
    // Asked for again, the same texture comes back and nothing is baked twice.
    EXPECT_EQ(model->BakedClip("Wave"), map);
    EXPECT_FALSE(model->BakedClip("Dance"));

    // Its pixels may go, as the graphics card's copy may, and are baked again when wanted.
    const std::vector<std::uint8_t> baked(map->Bytes().begin(), map->Bytes().end());
    EXPECT_TRUE(map->CanReadAgain());
    map->ReleasePixels();
    EXPECT_FALSE(map->HoldsPixels());
    EXPECT_TRUE(std::ranges::equal(map->Bytes(), baked));
}

TEST(Model, AHolderAndItsCloneHaveOneInstanceEach) {
    const Handle<ModelHolder> holder = Node::Create("")->AddComponent<ModelHolder>();
    holder->SetModel(Decode(Glb(Json)));
    const Handle<ModelHolder> clone = Instantiate(holder);
    ASSERT_EQ(clone->node()->ChildCount(), 1);
    // The clone must point at its own copy of the child, not at the original's, and must not add a
    // second one.
    EXPECT_EQ(clone->instance, clone->node()->Child(0));
    clone->SetModel(nullptr);
    EXPECT_EQ(clone->node()->ChildCount(), 0);
    EXPECT_TRUE(holder->instance);
}

TEST(Model, ADamagedFileGivesAnErrorThatNamesIt) {
    // Each pair is a piece of Json and what replaces it: a node that is its own child, indices out
    // of range, data past its view, weights read as joint 255, fewer positions than joints, a view
    // longer than its buffer and a buffer in another file. The huge count is 2^62 + 1, which times
    // four bytes wraps round to 4 in 64 bits and would pass a careless check.
    const std::pair<const char*, const char*> damages[] = {
        {"\"children\": [1]", "\"children\": [0]"},
        {"\"mesh\": 0", "\"mesh\": 7"},
        {"\"joints\": [0]", "\"joints\": [9]"},
        {"\"byteOffset\": 44", "\"byteOffset\": 60"},
        {"\"byteOffset\": 0", "\"byteOffset\": 76"},
        {"\"count\": 3, \"type\": \"VEC3\"", "\"count\": 2, \"type\": \"VEC3\""},
        {"\"count\": 2", "\"count\": 4611686018427387905"},
        {"\"buffer\": 0, \"byteLength\": 88", "\"buffer\": 0, \"byteLength\": 999"},
        {"[{\"byteLength\"", "[{\"uri\": \"/bin/sh\", \"byteLength\""},
    };
    for (const auto& [sound, damaged] : damages) {
        EXPECT_THAT([&] { Decode(Glb(Replace(Json, sound, damaged))); },
                    Fails<AssetError>("models/arm.glb: "))
            << damaged;
    }
    const std::string whole = Glb(Json);
    // Cuts the file off before each byte, which must always fail, and then raises that byte by
    // one, which may leave a file that still works.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        EXPECT_THROW(Decode(whole.substr(0, i)), AssetError);
        std::string changed = whole;
        ++changed[i];
        try {
            // Instantiated too, as damage may show only when the nodes are built. Any other
            // exception than AssetError fails the test.
            DestroyImmediate(Decode(changed)->Instantiate());
        } catch (const AssetError&) {
            // Either outcome will do, as long as nothing worse happens.
        }
    }
}

}  // namespace
}  // namespace r47
