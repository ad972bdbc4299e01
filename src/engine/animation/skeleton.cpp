/*
 * Turns a .skeleton file into a Skeleton whose pieces share one texture. Elements are read in file
 * order and bone names are looked up among those already read, so a bone must come before the
 * children, pieces and tracks that name it. While reading, a piece notes just its sprite's name;
 * after the last element GatherPictures chooses or draws the texture and fills in the uv of the
 * pieces.
 */
#include "engine/animation/skeleton.h"

#include <cstring>

#include "engine/animation/element_reader.h"
#include "engine/host/crypto.h"
#include "engine/render/sprite.h"

namespace r47 {
namespace {

// Indexed by Skeleton::Channel, so the order must be that of the enum.
constexpr std::array<std::string_view, Skeleton::ChannelCount> ChannelNames = {
    "x", "y", "angle", "scaleX", "scaleY", "alpha"};

class SkeletonReader {
public:
    explicit SkeletonReader(const AssetFile& file) : file_(file) {}

    Ref<Skeleton> Read() {
        ElementReader::Read(*ParseTemplateXml(file_), [&](ElementReader& root) {
            root.Expect("Skeleton");
            root.ForEachChild([&](ElementReader& child) { ReadPart(child); });
        });
        GatherPictures();
        return skeleton_;
    }

private:
    void ReadPart(ElementReader& element) {
        if (element.Is("Picture")) {
            ReadPicture(element);
        } else if (element.Is("Bone")) {
            const std::string parent = element.Text("parent");
            // The parent is looked up before this bone is added, so its index is lower than the
            // child's. Placing the bones in a single pass depends on that.
            skeleton_->bones.Add({element.Required("name"), parent.empty() ? -1 : BoneNamed(parent),
                                  element.Get<Vector2>("pos")});
        } else if (element.Is("Piece")) {
            ReadPiece(element);
        } else {
            element.Expect("Animation");
            ReadAnimation(element);
        }
    }

    void ReadPicture(ElementReader& element) {
        const Bitmap bitmap = Bitmap::Decode(FromHex(element.Required("png")).value_or(""));
        sprites_.Add(element.Required("name"), New<Sprite>(New<Texture>(bitmap)));
    }

    void ReadPiece(ElementReader& element) {
        const std::string name = element.Required("sprite");
        // A name that no earlier Picture has given is loaded through the file's source, so a
        // Picture must stand before the pieces that show it. Pieces with the same sprite share one
        // entry, and one place in the sheet.
        if (!sprites_.ContainsKey(name)) {
            sprites_.Add(name, file_.source->Load<Sprite>(name));
        }
        Skeleton::Piece piece{.color = element.Get("color", Colors::White),
                              .only = element.Words("only")};
        for (const std::string& bone : SplitNonEmpty(element.Required("bone"), ' ')) {
            piece.bones.Add(BoneNamed(bone));
        }
        const Vector2 size = element.Get("size", sprites_[name]->Size());
        // Without a pos, the piece is centred on the joint of its first bone. A pos of 10 20 with
        // a size of 4 6 gives the corners 8 17 and 12 23.
        const Vector2 center = element.Get("pos", skeleton_->bones[piece.bones.First()].position);
        piece.rect = Rect::FromCorners(center - size / 2.0F, center + size / 2.0F);
        skeleton_->pieces.Add(std::move(piece));
        pieceSprites_.Add(name);
    }

    void ReadAnimation(ElementReader& element) {
        const Ref<Skeleton::Animation> animation = New<Skeleton::Animation>();
        // The given length is a minimum: with 1 and a curve that ends at 1.5, the animation lasts
        // 1.5.
        animation->length = std::max(element.Get("length", 0.0F), 0.0F);
        element.ForEachChild([&](ElementReader& track) {
            track.Expect("Track");
            const int bone = BoneNamed(track.Required("bone"));
            for (int i = 0; i < Skeleton::ChannelCount; ++i) {
                // A channel with an empty curve gets no track, so this animation leaves it as it
                // finds it.
                if (const auto curve = track.Get<Curve>(ChannelNames[i]); !curve.IsEmpty()) {
                    animation->tracks.Add({bone, static_cast<Skeleton::Channel>(i), curve});
                    animation->length = std::max(animation->length, curve.EndTime());
                }
            }
        });
        for (const std::string& name : SplitNonEmpty(element.Required("name"), ' ')) {
            // The names share one Animation object, so a change made through one shows under the
            // others.
            skeleton_->animations.Add(name, animation);
        }
    }

    int BoneNamed(const std::string& name) const {
        const int index = skeleton_->bones.FindIndex(
            [&](const Skeleton::Bone& bone) { return bone.name == name; });
        if (index < 0) {
            throw KeyError(Format("no bone {0} comes before this", name));
        }
        return index;
    }

    // A graphic has one texture. Sprites that all lie on one page of a file draw from that page as
    // it stands, which the graphics card may hold already for other pictures; sprites on several
    // are copied into rows.
    void GatherPictures() {
        if (const Ref<Texture> page = OnePage()) {
            for (int i = 0; i < pieceSprites_.Count(); ++i) {
                skeleton_->pieces[i].uv = sprites_[pieceSprites_[i]]->Uv();
            }
            skeleton_->texture = page;
            return;
        }
        constexpr int RowWidth = 1024;
        constexpr int Margin = 1;
        Dict<std::string, Rect> places;
        Vector2 corner;
        Vector2 size{1, 1};
        // Size.y is the far edge of the tallest row so far, where the next one starts. Sprites of
        // 600 x 50 and 500 x 30 have cells of 602 x 52 and 502 x 32. As 602 + 502 is over 1024,
        // the second cell goes to (0, 52), its picture to (1, 53), and the size becomes 602 x 84.
        for (const auto& [name, sprite] : sprites_) {
            const Vector2 cell = sprite->area.Size() + 2.0F * Margin;
            // A cell wider than a row still gets a place, at the start of one, and widens the
            // sheet.
            if (corner.x > 0 && corner.x + cell.x > RowWidth) {
                corner = {0, size.y};
            }
            places.Add(name,
                       Rect::FromCorners(corner + 1.0F * Margin, corner + cell - 1.0F * Margin));
            size = glm::max(size, corner + cell);
            corner.x += cell.x;
        }
        List<Part> parts;
        for (const auto& [name, place] : places) {
            // A part holds its sprite by Ref, and the remake function copies this list, so the
            // sprites live as long as that function does.
            parts.Add({sprites_[name], place.Min()});
        }
        const Vector2Int sheetSize{CeilToInt(size.x), CeilToInt(size.y)};
        for (int i = 0; i < pieceSprites_.Count(); ++i) {
            const Rect& place = places[pieceSprites_[i]];
            skeleton_->pieces[i].uv = Rect::FromCorners(place.Min() / size, place.Max() / size);
        }
        skeleton_->texture = New<Texture>(DrawSheet(parts, sheetSize));
        // Once the graphics card has the sheet, main memory lets it go, and draws it again from
        // the sprites should the card's copy be needed anew.
        skeleton_->texture->SetRemake(
            {skeleton_, [parts, sheetSize](std::span<std::uint8_t> bytes) {
                 const Bitmap again = DrawSheet(parts, sheetSize);
                 const auto pixels = std::as_bytes(again.Pixels());
                 std::memcpy(bytes.data(), pixels.data(), std::min(bytes.size(), pixels.size()));
             }});
    }

    // The page of a file that every sprite lies on, if there is one.
    Ref<Texture> OnePage() const {
        Ref<Texture> page;
        for (const auto& [name, sprite] : sprites_) {
            // Sprites on a texture that cannot be read again are copied into a sheet even if they
            // share it. Without sprites the result is null too, and the sheet is 1 x 1.
            if (!sprite->texture || !sprite->texture->CanReadAgain() ||
                (page && !(sprite->texture == page))) {
                return nullptr;
            }
            page = sprite->texture;
        }
        return page;
    }

    struct Part {
        Ref<Sprite> sprite;
        // Where the sprite's own first pixel goes; the margin lies outside it.
        Vector2Int at;
    };

    static Bitmap DrawSheet(const List<Part>& parts, Vector2Int size) {
        // Must equal the Margin in GatherPictures: a wider one would paint over neighbours or
        // beyond the sheet.
        constexpr int Margin = 1;
        // The pages that the sprites lie on are decoded only to be copied from: those that held
        // no pixels before let them go again, for a page of the interface may be many times the
        // size of the few pictures taken from it.
        List<const Texture*> decodedHere;
        // Asked before pasting, because reading a page's pixels may make it hold them.
        for (const Part& part : parts) {
            const Texture* page = part.sprite->texture.Get();
            if (page && !page->HoldsPixels() && !decodedHere.Contains(page)) {
                decodedHere.Add(page);
            }
        }
        Bitmap sheet(size.x, size.y);
        for (const Part& part : parts) {
            Paste(*part.sprite, sheet, part.at, Margin);
        }
        for (const Texture* page : decodedHere) {
            page->ReleasePixels();
        }
        return sheet;
    }

    // Repeats the sprite's edge into the margin, so that filtering takes nothing from a neighbour.
    static void Paste(const Sprite& sprite, Bitmap& sheet, Vector2Int at, int margin) {
        const Vector2Int from = sprite.area.Min();
        const Vector2Int size = sprite.area.Size();
        for (int y = -margin; y < size.y + margin; ++y) {
            for (int x = -margin; x < size.x + margin; ++x) {
                // Clamping takes x = -1 to the first column and x = size.x to the last, which
                // fills the corners of the margin as well.
                sheet.At(at.x + x, at.y + y) = Rgba::From(sprite.texture->GetPixel(
                    from.x + Clamp(x, 0, size.x - 1), from.y + Clamp(y, 0, size.y - 1)));
            }
        }
    }

    const AssetFile& file_;
    Ref<Skeleton> skeleton_ = New<Skeleton>();
    Dict<std::string, Ref<Sprite>> sprites_;
    // The sprite name of each piece, at the piece's own index in skeleton_->pieces.
    List<std::string> pieceSprites_;
};

List<Ref<Asset>> DecodeSkeleton(const AssetFile& file) { return {SkeletonReader(file).Read()}; }

}  // namespace

R47_ASSET_DECODER(".skeleton", DecodeSkeleton);

}  // namespace r47
