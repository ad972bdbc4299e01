// The maker `banner`: a flag that waves from its pole, as a skeleton; see docs/animation.md.
#include <cmath>

#include "devtools/pack/art/picture.h"
#include "devtools/pack/maker.h"
#include "engine/host/crypto.h"
#include "engine/math/math.h"

namespace r47::pack {
namespace {

// The pole stands on the origin. These are the measures of a banner of height 160.
constexpr float Height = 160;
// Width and height are those of the viewBox in PoleSvg; change them together, or the pole is
// stretched.
constexpr float PoleWidth = 16;
// Measured upwards from the foot of the pole, so the cloth reaches from 58 to 136. Its size is
// that of the viewBox in ClothSvg.
constexpr Rect Cloth{1, 58, 104, 78};
constexpr int ClothBones = 7;
constexpr float WaveSeconds = 1.6F;

// Format fills {0} with the trim.
constexpr std::string_view PoleSvg =
    R"(<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 160'>
<rect x='5.5' y='18' width='5' height='141' rx='2' fill='#5a3d28' stroke='#1c1411'/>
<path d='M7 22V156' stroke='#9a7640'/>
<path d='M8 15L2 28L8 25L14 28Z' fill='#d8392e' stroke='#1c1411' stroke-width='.6'/>
<path d='M8 1L12.5 12L8 18L3.5 12Z' fill='{0}' stroke='#1c1411' stroke-width='.8'/></svg>)";

// The places are {0} for the colour of the field, {1} for the trim around it, {2} for the mark and
// {3} for its ink.
constexpr std::string_view ClothSvg =
    R"(<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 104 78'>
<linearGradient id='shade' x2='0' y2='1'><stop stop-color='#fff' stop-opacity='.18'/>
<stop offset='1' stop-opacity='.28'/></linearGradient>
<path d='M1 2H88L102 8L90 16L102 23L90 31L102 39L90 47L102 55L90 62L102 70L88 76H1Z' fill='{1}'
 stroke='#1c1411' stroke-linejoin='round'/>
<rect x='6' y='7' width='78' height='64' fill='{0}'/>
<rect x='6' y='7' width='78' height='64' fill='url(#shade)' stroke='#1c1411' stroke-opacity='.5'/>
<g fill='{3}'>{2}</g></svg>)";

class BannerWriter {
public:
    // A height of 80 gives a scale of 0.5, which halves places, sizes and swings alike. The recipe
    // is kept by reference and must outlive the writer.
    explicit BannerWriter(const Recipe& recipe)
        : recipe_(recipe), scale_(recipe.Number("height") / Height) {}

    std::string Write() {
        xml_ = "<Skeleton>\n<Bone name='pole'/>\n";
        List<std::string> bones;
        // Seven bones leave six equal gaps: the first stands at x 1, on the pole's side, and the
        // last at 105, on the free edge.
        for (int i = 0; i < ClothBones; ++i) {
            bones.Add(Format("cloth{0}", i));
            xml_ +=
                Format("<Bone name='{0}' parent='pole' pos='{1}'/>\n", bones.Last(),
                       Scaled({Cloth.x + Cloth.width * i / (ClothBones - 1), Cloth.Center().y}));
        }
        const List<std::string> names = Split(recipe_.Text("animations"), ',');
        // Each animation has a cloth of its own, tied to it by name. A single animation needs no
        // such tie, so its cloth names none.
        for (int i = 0; i < names.Count(); ++i) {
            AddPiece(ClothFor(i), Cloth, Join(" ", bones), names.Count() > 1 ? names[i] : "");
        }
        AddPiece(Format(PoleSvg, recipe_.Text("trim")), {-PoleWidth / 2, 0, PoleWidth, Height},
                 "pole", "");
        // One element carries the names of all the animations, so they share the same wave and
        // differ in their cloth alone.
        xml_ += Format("<Animation name='{0}'>\n", Join(" ", names));
        // The first bone gets no track, which keeps the cloth fastened to the pole. The others
        // have a reach from 1/6 to 1.
        for (int i = 1; i < ClothBones; ++i) {
            AddWave(bones[i], static_cast<float>(i) / (ClothBones - 1));
        }
        return xml_ + "</Animation>\n</Skeleton>\n";
    }

private:
    std::string Scaled(Vector2 point) const {
        return Format("{0} {1}", point.x * scale_, point.y * scale_);
    }

    // Lists shorter than the animations start again: with two colours, the third animation has the
    // first colour. Drawings are parted by line breaks instead of commas, since path data may hold
    // commas.
    std::string ClothFor(int animation) const {
        const auto pick = [&](const std::string& option) {
            const List<std::string> values = Split(recipe_.Text(option), ',');
            return values[animation % values.Count()];
        };
        const List<std::string> drawings = Split(recipe_.Text("art"), '\n');
        const std::string drawing =
            drawings.IsEmpty() ? std::string() : drawings[animation % drawings.Count()];
        std::string mark;
        // An empty line in the art leaves that animation with its glyph.
        if (drawing.empty()) {
            const std::string glyph = pick("glyph");
            // The mark is centred on the field, whose middle is 6 + 78 / 2 = 45 across and 7 + 64
            // / 2 = 39 down. A length of 1 gives size 50, 2 gives 36 and 3 gives 24; the inner
            // limit of 1 keeps an empty text from dividing by zero.
            mark = Format("<glyph text='{0}' x='45' y='39' size='{1}'/>", glyph,
                          std::min(50, 72 / std::max(Length(glyph), 1)));
        } else {
            // A drawing is expected around its own origin; one that spans -0.5 to 0.5 becomes 46
            // wide.
            mark = Format("<g transform='translate(45 39) scale(46)'>{0}</g>", drawing);
        }
        return Format(ClothSvg, pick("color"), recipe_.Text("trim"), mark, recipe_.Text("ink"));
    }

    void AddPiece(const std::string& svg, const Rect& rect, const std::string& bones,
                  const std::string& only) {
        constexpr float Density = 2;
        // Equal drawings share one picture, numbered in the order of first use, so animations with
        // the same options add a piece but no second PNG.
        if (pictures_.TryAdd(svg, pictures_.Count())) {
            // Two pixels for each unit: at height 160 the cloth is drawn at 208 by 156.
            const Vector2Int pixels = rect.Size() * scale_ * Density;
            const Picture picture(svg, pixels.x, pixels.y, Density, recipe_.place);
            xml_ += Format("<Picture name='{0}' png='{1}'/>\n", pictures_[svg],
                           ToHex(picture.ToPng(Cache(Cache::DefaultFolder()))));
        }
        xml_ += Format("<Piece sprite='{0}' bone='{1}' pos='{2}' size='{3}' only='{4}'/>\n",
                       pictures_[svg], bones, Scaled(rect.Center()), Scaled(rect.Size()), only);
    }

    // A wave runs out from the pole and grows on its way.
    void AddWave(const std::string& bone, float reach) {
        constexpr int Keys = 16;
        const auto curve = [&](float middle, float swing, float lead) {
            List<std::string> keys;
            // Both ends get a key, 17 in all. They lie a full turn apart and so have equal values,
            // which lets the animation repeat without a jump.
            for (int key = 0; key <= Keys; ++key) {
                const float phase = static_cast<float>(key) / Keys;
                // A bone further out runs later, by 0.9 of a turn at the free edge, and that makes
                // the wave travel outwards. A lead shifts it earlier.
                const float wave = std::sin((phase - reach * 0.9F + lead) * 2 * Pi);
                keys.Add(Format("{0:0.###} {1:0.###}", phase * WaveSeconds, middle + swing * wave));
            }
            return "linear " + Join(",", keys);
        };
        // At scale 1 the free edge moves by 2.5 across and 6 up and down around a middle of -4,
        // and turns by 4 either way. The square root gives bones near the pole a larger share of
        // the rise, about 0.41 of it at reach 1/6. The angle is no length, so it is not scaled.
        const float size = reach * scale_;
        xml_ +=
            Format("<Track bone='{0}' x='{1}' y='{2}' angle='{3}'/>\n", bone,
                   curve(-4 * size, 2.5F * size, 0.25F),
                   curve(-4 * size, 6 * std::sqrt(reach) * scale_, 0), curve(0, 4 * reach, 0.1F));
    }

    const Recipe& recipe_;
    float scale_;
    std::string xml_;
    Dict<std::string, int> pictures_;
};

const MakerRegistration Registration({"banner",
                                      ".skeleton",
                                      {{"animations", "wave"},
                                       {"color", "#a82f24"},
                                       {"glyph", "漢"},
                                       {"art", ""},
                                       {"trim", "#d9b25f"},
                                       {"ink", "#f6ecd2"},
                                       {"height", "160"}},
                                      [](const Recipe& recipe) {
                                          return BannerWriter(recipe).Write();
                                      }});

}  // namespace
}  // namespace r47::pack
