/*
 * Builds the row of figures and their name tags inside a small filmed set. ShowHeros looks the ids
 * up, sorts the heroes by size, clears the old figures and, once the frame has ended, loads a
 * model into each place and hangs a tag from GetHeroName on it. An odd number of figures uses the
 * places laid out in the scene, an even number uses places copied from the fourth of those. Calls
 * may overlap, and a counter lets only the latest one build.
 */
#include "game/warboard/chapters/war_chapter_heros.h"

#include "app/language_manager.h"
#include "catalog/ac_characters.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "core/color_utils.h"
#include "core/engine_utils.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/wait.h"
#include "engine/text/text_mesh.h"
#include "texts/warboard_chapters.h"
#include "ui/utils/icons.h"
#include "ui/widgets/gameplay_animators.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(WarChapterHeros, Component, Fields(HeroPoses), Optional(scaleRa, scaleInit));

namespace {

// Where a tag stands under its figure, and how small it is drawn.
constexpr Vector3 TagPosition{0, -0.1259998F, 0.52F};
// Only the starting size: ShowHeros scales it again by the tag's distance from the camera.
constexpr float TagScale = 0.006199642F;
// Letters large enough to read under a figure of the set.
constexpr float TagCharacterSize = 1.8F;
// The even places, beside the fourth odd one and at its height.
constexpr std::array<Vector2, 4> EvenPlaces{
    {{2.5F, 1.2F}, {1.8F, 1.2F}, {3.25F, 0.46F}, {1.02F, 0.46F}}};

}  // namespace

Task<> WarChapterHeros::ShowHeros(List<int> heroList, List<ActionEnum> states) {
    // Checked before the counter moves, so a refused call leaves the present figures and any call
    // still waiting untouched.
    if (heroList.Count() > MaxHeroes) {
        throw Error(Localized(Texts::WarChapterTooManyHeroes));
    }
    // Each call takes a new number. After the wait, a call whose number is no longer the latest
    // stops, or two calls in one frame would both put models into the same places.
    const int generation = ++generation_;
    // An id that no table knows has no figure to show.
    List<Ref<HeroDefine>> heroes;
    for (const int heroId : heroList) {
        if (const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(heroId)) {
            heroes.Add(hero);
        }
    }
    // Counted after unknown ids are dropped, since the places must suit the figures really shown:
    // five ids with one unknown make four figures and use the even places.
    const bool odd = heroes.Count() % 2 == 1;
    heroes.Sort(
        [](const Ref<HeroDefine>& a, const Ref<HeroDefine>& b) { return a->size < b->size; });
    DestroyAllHeros();
    co_await Wait::EndOfFrame(node());
    if (generation != generation_) {
        co_return;
    }
    const Handle<BundleAssetContainer> characters = AC_Characters::Container();
    for (int i = 0; i < heroes.Count(); ++i) {
        const Ref<HeroDefine>& hero = heroes[i];
        const List<Handle<Node>>& places = odd ? HeroPoses : GetEvenHeroPoses();
        // Also covers a scene with fewer than four odd places. The even list is then empty, and an
        // even number of heroes shows nobody.
        if (i >= places.Count()) {
            break;
        }
        // The model is created under its place. If it cannot be loaded, its place stays empty and
        // the others do not move up.
        const Handle<Node> model = characters->GetAsset<Node>(hero->model, places[i]);
        if (!model) {
            continue;
        }
        heroMods.Add(model);
        const Handle<Node> tag = GetHeroName(hero->id);
        tag->SetParent(model);
        tag->SetLocalEulerAngles({0, -180, 0});
        tag->SetLocalPosition(TagPosition);
        tag->SetLocalScale(TagScale);
        if (const Handle<AutoplayCharacterAnimation> animation =
                model->GetOrAddComponent<AutoplayCharacterAnimation>()) {
            // The states go by place after the sort, not by the order of the ids passed in: the
            // first state belongs to the smallest hero.
            animation->Play(i < states.Count() ? states[i] : ActionEnum::Idle);
            EngineUtils::Reset(model, 1);
        }
        scaleRa = 0.15F;
        scaleInit = 4.1F;
        // Tags further from the camera are enlarged to stay readable. At a depth of 4.1 the factor
        // is 0.9; at 6.1 it is (2 * 0.15 + 1) * 0.9 = 1.17. Both numbers must be set before Depth
        // is called, which falls back on scaleInit when it cannot measure.
        tag->SetLocalScale(tag->LocalScale() * ((Depth(tag) - scaleInit) * scaleRa + 1) * 0.9F);
    }
    // Done last, because the new models and tags are part of the set only now and have to be on
    // the layer too.
    if (const Handle<Node> set = places_()) {
        EngineUtils::SetLayerRecursively(set, RenderTextureTool::RenderTextureLayerName);
    }
}

// The id must have a row, as the hero is read without a check; ShowHeros passes only ids it has
// found.
Handle<Node> WarChapterHeros::GetHeroName(int heroId) {
    const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine(heroId);
    const std::string name = LanguageManager::ToLanguage(hero->nameId);
    const Handle<Node> tag = Node::Create("tag", node());
    const Handle<TextMesh> text = tag->AddComponent<TextMesh>();
    text->text = hero->nameColorFormat.empty() ? name : Format(hero->nameColorFormat, name);
    text->fontSize = 200;
    text->characterSize = TagCharacterSize;
    text->color = Colors::Black;
    text->anchor = TextAnchor::MiddleCenter;

    // The copy is taken while the text is still black and before the tag has children. Colouring
    // the tag first would colour its shadow as well.
    const Handle<Node> shadow = Instantiate(tag, tag);
    shadow->name = "TagBg";
    shadow->GetComponent<TextMesh>()->text = name;
    // A row that gives its name no colour of its own names the hero in his grade's colour, as
    // the lists do, over the black copy that shadows it: black alone was lost on the dark set.
    if (hero->nameColorFormat.empty()) {
        text->color = ColorUtils::GetColorByQuality(hero->grade);
    }
    shadow->SetLocalPosition({2, -2, 2});

    const Handle<Node> back = Node::Create("bgSprite", shadow);
    back->AddComponent<SpriteRenderer>()->sprite = UIUtils::GetIconByString("TY371_TextBG");
    back->SetLocalPosition({0, 2.7F, 0});
    back->SetLocalScale({80, 90, 1});
    return tag;
}

const List<Handle<Node>>& WarChapterHeros::GetEvenHeroPoses() {
    // The places are made once and then reused. With fewer than four odd places there is no
    // pattern to copy, and the list stays empty.
    if (!EvenHeroPoses.IsEmpty() || HeroPoses.Count() < 4) {
        return EvenHeroPoses;
    }
    const Handle<Node>& pattern = HeroPoses[3];
    const float height = pattern->LocalPosition().y;
    for (const Vector2& place : EvenPlaces) {
        const Handle<Node> pose = Instantiate(pattern, pattern->Parent());
        pose->SetLocalScale(pattern->LocalScale());
        pose->SetRotation(pattern->Rotation());
        // The second number of an even place is its z; the height comes from the pattern.
        pose->SetLocalPosition({place.x, height, place.y});
        EvenHeroPoses.Add(pose);
    }
    return EvenHeroPoses;
}

float WarChapterHeros::Depth(const Handle<Node>& tag) const {
    const Handle<Camera> camera = node()->GetComponentInChildren<Camera>(Search::All);
    const Handle<Node> set = places_();
    if (!camera || !set) {
        return scaleInit;
    }
    // Dividing by the set's scale keeps the depth the same however the window is scaled: a
    // distance of 0.041 in a set scaled to 0.01 is 4.1. The lower bound prevents a division by
    // zero.
    const float scale = std::max(set->LossyScale().x, 1e-6F);
    return glm::length(camera->node()->Position() - tag->Position()) / scale;
}

void WarChapterHeros::DestroyAllHeros() {
    for (const Handle<Node>& model : heroMods) {
        if (model) {
            Destroy(model);
        }
    }
    heroMods.Clear();
}

}  // namespace r47
