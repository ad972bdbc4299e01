/*
 * Keeps keyed values in memory as JSON and writes them to one file in the data folder. Store reads
 * the file when it is created, and the functions at the end read and change its dictionary. The
 * first change after a save posts a Save to the main thread, so a run of changes costs one write;
 * the destructor saves what is left.
 */
#include "engine/host/settings.h"

#include "engine/host/files.h"
#include "engine/host/json.h"
#include "engine/scene/main_thread.h"

namespace r47 {
namespace {

class Store final : public Object {
public:
    Store() {
        if (!Files::Exists(file_)) {
            return;
        }
        try {
            values_ = Json::Parse(Files::Read(file_)).Members();
        } catch (const Error& error) {
            // A file that cannot be read or parsed is set aside, and the store starts empty.
            Files::SetAside(file_, error.what());
        }
    }

    // Not in ShutDown: others still store things in theirs.
    ~Store() override { Save(); }

    Json Get(std::string_view key) const { return values_.GetOr(key); }

    void Set(std::string_view key, Json value) {
        // Storing an equal value is no change, and causes no write.
        if (Get(key) != value) {
            Change().Set(key, std::move(value));
        }
    }

    Json::MemberDict& Change() {
        // The flag also tells that a Save is already posted, so later changes post no second one.
        if (!std::exchange(changed_, true)) {
            MainThread::Post({this, &Store::Save});
        }
        return values_;
    }

    bool Save() {
        // With nothing new to write this counts as success, as when a posted Save runs after an
        // explicit one.
        if (!std::exchange(changed_, false)) {
            return true;
        }
        return Guard("saving the settings", [&] {
            Files::Write(file_, Json::Object(values_).ToIndentedString(), Files::Access::OwnerOnly);
        });
    }

private:
    std::filesystem::path file_ = Folders::Data() / "settings.json";
    Json::MemberDict values_;
    bool changed_ = false;
};

}  // namespace

bool StoredSettings::HasKey(std::string_view key) { return !AppState<Store>().Get(key).IsNull(); }

int StoredSettings::GetInt(std::string_view key, int fallback) {
    const Json value = AppState<Store>().Get(key);
    // An integer beyond int's range, such as 3000000000, gives the fallback just as a text does.
    return value.IsInteger() && std::in_range<int>(value.AsLong()) ? value.AsInt() : fallback;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view fallback) {
    const Json value = AppState<Store>().Get(key);
    return value.IsString() ? value.AsString() : std::string(fallback);
}

void StoredSettings::SetInt(std::string_view key, int value) { AppState<Store>().Set(key, value); }

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    AppState<Store>().Set(key, value);
}

void StoredSettings::DeleteKey(std::string_view key) {
    // Removing a missing key must not mark the store as changed.
    if (HasKey(key)) {
        AppState<Store>().Change().Remove(key);
    }
}

void StoredSettings::DeleteAll() { AppState<Store>().Change().Clear(); }

bool StoredSettings::Save() { return AppState<Store>().Save(); }

}  // namespace r47
