// The gallery shows every window, and the widgets, with sample data. Each feature has a file here:
//
//     R47_GALLERY(MessageBoxWindow) { UIUtils::ShowMessageBox("Decree", "Taxes are halved."); }
#pragma once

#include <filesystem>

#include "engine/scene/node.h"
#include "net/record.h"

namespace r47::Gallery {

// What must be running before an entry is shown.
enum class Setting {
    // See devtools/drive/stage.h.
    Stage,
    // The real client, waiting in the Login scene; see devtools/drive/live_client.h.
    Started,
    // The real client with the sample lord signed in and in his city.
    City,
    // The same lord on the world map, at his city.
    WorldMap,
    // The real client on the field of a battle of the plain kind, with no battle on it yet.
    Battle,
};

using Entry = void (*)();

bool Add(std::string_view name, Setting setting, Entry entry);
List<std::string> Names();
Setting SettingOf(std::string_view name);

// Starts what the entry needs.
void Prepare(std::string_view name, const std::filesystem::path& dataFolder);
// Takes the started client from the Login scene to the entry's scene, as Prepare does; for a client
// that has signed out again. Elsewhere it does nothing.
void EnterScene(std::string_view name);
// Shows it, and waits for it to come to rest.
void Show(std::string_view name);

// For entries that are no windows: an instance of a template of the UI container, on the canvas; in
// the started client in front of the windows open, as the window that holds it stands.
Handle<Node> Place(std::string_view templateName);

// Signs the sample lord in and waits in his city; once signed in, it does nothing.
void EnterCity();

// Hands the managers a message as though the server had sent it.
void Feed(const AnyMessage& message);

// What is wrong with the screen as it stands: texts out of their boxes, controls off its edges.
List<std::string> Flaws();
// The children that a row or a column of `shown` lays out past its edges, over what stands
// beside it.
List<std::string> Crowded(const Handle<Node>& shown);

}  // namespace r47::Gallery

// An entry is named after its window's class; a further state of it gets a suffix: `MsgWindow_Ask`.
#define R47_GALLERY_IN(setting, name)                                             \
    static void Show##name();                                                     \
    [[maybe_unused]] static const bool name##IsInGallery =                        \
        ::r47::Gallery::Add(#name, ::r47::Gallery::Setting::setting, Show##name); \
    static void Show##name()

#define R47_GALLERY(name) R47_GALLERY_IN(Stage, name)
