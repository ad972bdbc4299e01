/*
 * Builds component trees from XML templates kept in memory and checks how they are bound, placed
 * and refused. Put decodes a text and files it under its name; templates then find one another and
 * other assets by name through FindAsset. Names are looked up when a template is built, not when
 * it is put, so one may mention another that comes later. Instantiate gives a fresh copy, while
 * Prototype is enough to bring out mistakes.
 */
#include "engine/templates/template.h"

#include "tests/support/test.h"

namespace r47 {
namespace {

struct Flag : Asset {};

struct Bell : Component {
    std::string caption;
    Color ink;
    Ref<Flag> flag;
    Event<int> onRing;
};
R47_COMPONENT(Bell, Component, Fields(caption, ink, flag, onRing));

struct Gong : Bell {};
R47_COMPONENT(Gong, Bell);

struct Post {
    Handle<Bell> bell;
    int guards = 0;
};
R47_RECORD(Post, Fields(bell, guards));

struct Tower : Component {
    void Hear(int strokes) { heard.Add(strokes); }

    Handle<Bell> bell;
    List<Handle<Node>> floors;
    List<Post> posts;
    Handle<Bell> spare;
    List<int> heard;
};
// bell and posts have to be bound, while floors and spare may stay empty. Hear is listed so that a
// ring attribute can name it.
R47_COMPONENT(Tower, Component, Fields(bell, posts), Optional(floors, spare), Methods(Hear));

class Shelf : public AssetSource {
public:
    Ref<Template> Put(const std::string& name, const std::string& xml) {
        const Ref<Asset> asset = AssetDecoders::Decode({name + ".xml", xml, this})[0];
        assets.Set(name, asset);
        return asset.As<Template>();
    }

    Ref<Asset> FindAsset(std::string_view name, const AssetType& type) override {
        const Ref<Asset> asset = assets.GetOr(name);
        // An asset of the wrong type counts as absent, just as an unknown name does.
        return asset && type.accepts(*asset) ? asset : nullptr;
    }

    Dict<std::string, Ref<Asset>> assets = {{"banner", New<Flag>()}};
};

struct TemplateTest : testing::Test {
    TemplateTest() {
        Templates::SetTextLookup(
            [](int id) { return id == 7 ? std::optional<std::string>("Alarm") : std::nullopt; });
        // The loud style below uses $red, which is no parameter of Bell itself: its value comes
        // from here.
        shelf->Put("Theme", R"(<Part><Params red="#F00"/></Part>)");
        shelf->Put("Bell", R"(
            <Part>
              <Params rope="" ink="#00F"/>
              <Style name="loud" ink="$red" rope="true" flag="banner"/>
              <Bell ink="$ink" size="40">
                <Node name="inside"><Slot/></Node>
                <Node name="rope" if="$rope"/>
              </Bell>
            </Part>)");
    }

    Ref<Shelf> shelf = New<Shelf>();
};

TEST_F(TemplateTest, EachInstanceIsBoundToItself) {
    const Ref<Template> made = shelf->Put("Keep", R"xml(
        <Node class="Tower" posts.1.guards="4" spare="Bell">
          <Bell field="bell posts.0.bell" style="loud" caption="@7" ring="Hear">
            <Node field="floors"/>
          </Bell>
          <Bell field="floors posts.1.bell" add="Gong" ring="Hear(12)"/>
        </Node>)xml");
    const Handle<Tower> other = made->Instantiate()->GetComponent<Tower>();
    const Handle<Tower> tower = made->Instantiate()->GetComponent<Tower>();

    // The inner Node lands in the Slot of the Bell template, and nodes without a name of their own
    // take that of the first field they are bound to.
    EXPECT_EQ(tower->floors[0]->Path(), "Keep(Clone)/bell/inside/floors");
    EXPECT_EQ(tower->bell->caption, "Alarm");
    EXPECT_EQ(tower->bell->ink, Colors::Red);
    EXPECT_TRUE(tower->bell->flag && tower->bell->node()->Find("rope"));
    EXPECT_EQ(tower->posts[1].guards, 4);
    EXPECT_TRUE(tower->posts[1].bell.Is<Gong>());
    EXPECT_FALSE(tower->floors[1]->Find("rope"));
    EXPECT_FALSE(tower->spare->IsAwake());

    // The binding made by the template outlasts Clear, so the 3 still arrives. The second bell
    // gives Hear its fixed 12 in place of the 3 it is rung with.
    tower->bell->onRing.Clear();
    tower->bell->onRing.Invoke(3);
    tower->posts[1].bell->onRing.Invoke(3);
    EXPECT_EQ(tower->heard, (List<int>{3, 12}));
    EXPECT_TRUE(other->heard.IsEmpty());
}

TEST_F(TemplateTest, AnchorsAndMarginsPlaceNodes) {
    // Margins read vertical first: "10 20" leaves 200 - 2 * 20 = 160 by 100 - 2 * 10 = 80. At the
    // top right, the Bell's size of 40 and a margin of 5 give x = 200 - 5 - 40 = 155 and y = 100 -
    // 5 - 40 = 55.
    const std::pair<const char*, Rect> cases[] = {
        {R"(anchor="fill" margin="10 20")", {20, 10, 160, 80}},
        {R"(margin="5" anchor="top right")", {155, 55, 40, 40}},
        {R"(anchor="bottom fill-x" height="30" pos="0 7")", {0, 7, 200, 30}},
    };
    for (const auto& [attributes, expected] : cases) {
        const std::string xml =
            Format(R"(<Node size="200 100" pivot="0"><Bell {0}/></Node>)", attributes);
        const auto corners = shelf->Put("Yard", xml)->Instantiate()->Child(0)->WorldCorners();
        EXPECT_EQ(Rect::FromCorners(corners[0], corners[2]), expected) << attributes;
    }
}

TEST_F(TemplateTest, MistakesNameTheirFileAndLine) {
    shelf->Put("Loop", "<Node><Bad/></Node>");
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Bell colour="1"/>)", R"(Bad.xml:2: colour="1": there is no such attribute)"},
        {R"(<Bell ink="ochre"/>)", R"(Bad.xml:2: ink="ochre")"},
        {R"(<Bell ink="$ochre"/>)", "Bad.xml:2: $ochre is neither"},
        {R"(<Bell flag="pennant"/>)", "named \"pennant\""},
        {R"(<Bell caption="@8"/>)", "there is no text 8"},
        {R"(<Bell style="soft"/>)", "Bad.xml:2: Bell has no style"},
        {R"(<Bell ring="Toll"/>)", "has a method Toll"},
        {R"(<Bell field="chime"/>)", "has a field chime"},
        {R"(<Node field="bell"/>)", "Bell"},
        {R"(<Bell field="bell"/><Bell field="bell"/>)", "bound twice"},
        {R"(<Node/>)", "Bad.xml:1: nothing is bound to Tower.bell"},
        {R"(<Drum/>)", "Bad.xml:2: Drum is neither"},
        {R"(<Loop/>)", "contains itself"},
        {R"(<Node Tower.spare="Bad"/>)", "refers to itself"},
        {R"(<Bell)", "Bad.xml:2:"},
    };
    for (const auto& [body, message] : cases) {
        const std::string xml = Format("<Node class=\"Tower\">\n{0}</Node>", body);
        EXPECT_THAT([&] { shelf->Put("Bad", xml)->Prototype(); }, Fails<AssetError>(message));
    }
}

}  // namespace
}  // namespace r47
