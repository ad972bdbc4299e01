/*
 * Runs small Lua scripts through the host and checks what crosses the border both ways: values,
 * engine members, events and errors. Evaluate puts a script body into the function hot.Test and
 * calls it, so a script sees its arguments as a and b and hands its result back as an Any.
 */
#include "engine/script/script_host.h"

#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

Any Evaluate(const std::string& body, const List<Any>& arguments = {}) {
    // The body starts on the line of the function's head, which is why the errors below name
    // test.lua:1. Each call replaces the hot.Test before it.
    ScriptHost::Run("test.lua", Format("function hot.Test(a, b) {0} end", body));
    return ScriptHost::Invoke("hot", "Test", arguments);
}

TEST(ScriptHost, ReadsAndWritesFieldsCallsMethodsAndHearsEvents) {
    const Handle<Node> node = Node::Create("gate");
    const Handle<Button> button = Node::Create("knob", node)->AddComponent<Button>();
    const Any answer = Evaluate(R"(
        a.sizeDelta = "30 40"
        b.onClick = function() a.name = "open " .. a.name end
        return {a:Find("knob") == b:node(), a.sizeDelta.y, a:ChildCount()})",
                                {node, button});
    EXPECT_EQ(answer.As<List<Any>>(), (List<Any>{true, 40.0, std::int64_t{1}}));
    button->onClick.Invoke();
    EXPECT_EQ(node->name, "open gate");
}

TEST(ScriptHost, TellsWhetherAPathLeadsAnywhere) {
    ScriptHost::Run("test.lua", "hot.Help = {Open = function() end, count = 3}");
    EXPECT_TRUE(ScriptHost::Has("hot.Help.Open"));
    EXPECT_FALSE(ScriptHost::Has("hot.Help.Close"));
    // count is a number, so the path breaks off inside a value; the answer is false, not an error.
    EXPECT_FALSE(ScriptHost::Has("hot.Help.count.Open"));
    EXPECT_FALSE(ScriptHost::Has("hot.Absent.Open"));
    ScriptHost::Invoke("hot.Help", "Open");
}

TEST(ScriptHost, HasNoWayOut) {
    EXPECT_FALSE(
        Evaluate("return io or os or package or require or debug or load or loadfile or dofile"));
    // string.dump is within reach, but the bytecode it makes is refused when it comes back as a
    // script.
    const auto compiled = Evaluate("return string.dump(function() end)").As<std::string>();
    EXPECT_THAT([&] { ScriptHost::Run("compiled", compiled); }, Fails<ScriptError>("binary"));
}

TEST(ScriptHost, MistakesBecomeErrors) {
    const Handle<Node> node = Node::Create("gate");
    ScriptHost::Expose("Raze", Unowned([node](const List<Any>&) {
                           DestroyImmediate(node);
                           return Any();
                       }));
    // The order matters: Raze destroys the node, so the cases that need it alive stand before the
    // one that calls it.
    const std::pair<const char*, const char*> cases[] = {
        {"error('mutiny')", "test.lua:1: mutiny"},
        {"return a.moat", "Node has no member moat"},
        {"a.layer = {}", "was wanted"},
        {"return a:Child(5)", "index 5"},
        {"return a.Child(r47.Raze, 0)", "has no method Child"},
        {"local function f() return 1 + f() end return f()", "stack overflow"},
        {"r47.Raze() return a.name", "destroyed"},
        {"return +", "test.lua:1:"},
    };
    for (const auto& [body, message] : cases) {
        EXPECT_THAT([&] { Evaluate(body, {node}); }, Fails<ScriptError>(message));
    }
    EXPECT_THAT([] { ScriptHost::Invoke("hot.Absent", "Init"); },
                Fails<ScriptError>("hot.Absent.Init"));
}

}  // namespace
}  // namespace r47
