/*
 * Sorts table rows into dictionaries by key and answers lookups from them. Constructing an index
 * only registers it and takes the next slot; the rows come when BuildAll runs, which a lookup
 * brings about through Bake if its slot is still unbuilt. Built rows and digests live in AppState
 * under their slots, not in the constants.
 */
#include "config/table_index.h"

#include "config/tabtoy_loader_extension.h"
#include "net/record.h"

namespace r47 {
namespace {

// Complete before main begins.
List<const TableIndex*>& AllIndexes() {
    // A function-local static is set up on the first call, so an index constant in another source
    // file can register before this file's globals are ready.
    static List<const TableIndex*> indexes;
    return indexes;
}

struct BuiltIndexes {
    // By slot; it ends before the first index that has never been built.
    List<Dict<RowKey, List<Ref<Object>>>> entries;
};

struct MadeDigests {
    // By slot; the bake clears it.
    Dict<int, Ref<Object>> values;
};

int& DigestCount() {
    static int count = 0;
    return count;
}

const TableInfo& TableOf(const RecordType& rowType) {
    for (const TableInfo& table : ConfigFacade::Tables()) {
        if (table.rowType == &rowType) {
            return table;
        }
    }
    throw KeyError(Format("{0} is the row of no table", rowType.name));
}

}  // namespace

// Unused numbers are 0, so 3 and (3, 0) hash alike; they still differ as keys because operator==
// compares count_ too.
std::size_t RowKey::Hash() const {
    return count_ == 0 ? KeyHash<std::string>()(text_) : KeyHash<std::array<int, 3>>()(numbers_);
}

std::string RowKey::ToString() const {
    const std::string numbers = Join(", ", std::span(numbers_).first(count_));
    return count_ == 0 ? text_ : count_ == 1 ? numbers : "(" + numbers + ")";
}

// slot_ is read before the body adds this index, so it equals the index's place in AllIndexes.
TableIndex::TableIndex(const RecordType& rowType, std::function<RowKey(Object*)> keyOf,
                       Repeats repeats)
    : rowType_(rowType), keyOf_(std::move(keyOf)), repeats_(repeats), slot_(AllIndexes().Count()) {
    AllIndexes().Add(this);
}

void TableIndex::BuildAll() {
    // Digests were made from the old rows, so they are dropped even if an index below then throws.
    AppState<MadeDigests>().values.Clear();
    auto& entries = AppState<BuiltIndexes>().entries;
    for (const TableIndex* index : AllIndexes()) {
        Dict<RowKey, Rows> built = index->Build();
        if (entries.HasIndex(index->slot_)) {
            entries[index->slot_] = std::move(built);
        } else {
            // Indexes are visited in slot order, so the added dictionary lands at its own slot.
            entries.Add(std::move(built));
        }
    }
}

Dict<RowKey, TableIndex::Rows> TableIndex::Build() const {
    const TableInfo& table = TableOf(rowType_);
    Dict<RowKey, Rows> entries;
    for (const Ref<Object>& row : TabtoyLoader::Config().RowsOf(table)) {
        const RowKey key = keyOf_(row.GetObject());
        Rows& rows = entries.GetOrAdd(key);
        if (!rows.IsEmpty() && repeats_ == Repeats::Refused) {
            throw KeyError(Format("the table {0} has two rows with the key {1}", table.name, key));
        }
        rows.Add(row);
    }
    return entries;
}

const Dict<RowKey, TableIndex::Rows>& TableIndex::Entries() const {
    const auto& entries = AppState<BuiltIndexes>().entries;
    // If the first build failed at slot 5, slots 0 to 4 answer and the higher ones bake again
    // here.
    if (!entries.HasIndex(slot_)) {
        TabtoyLoaderExtension::Bake();
    }
    return entries[slot_];
}

Object* TableIndex::FindRow(const RowKey& key, bool warn) const {
    const Rows* rows = Entries().Find(key);
    if (!rows && warn) {
        detail::WarnOfMissingKey(rowType_.name, key.ToString());
    }
    // Under FirstWins the list may hold several rows; First is the earliest in the table.
    return rows ? rows->First().GetObject() : nullptr;
}

Object* TableIndex::FindSentRow(const RowKey& key, std::string_view what) const {
    Object* row = FindRow(key, false);
    if (!row) {
        Log::Error("The server sent {0} that no table knows: {1}", what, key.ToString());
    }
    return row;
}

// The reference into the index holds only until BuildAll replaces that slot.
const TableIndex::Rows& TableIndex::FindGroup(const RowKey& key) const {
    static const Rows None;
    const Rows* rows = Entries().Find(key);
    if (!rows) {
        detail::WarnOfMissingKey(typeid(Rows), key.ToString());
    }
    return rows ? *rows : None;
}

TableDigestBase::TableDigestBase() : slot_(DigestCount()++) {}

Object* TableDigestBase::Made() const {
    const Ref<Object>* made = AppState<MadeDigests>().values.Find(slot_);
    return made ? made->GetObject() : nullptr;
}

Object* TableDigestBase::Keep(Ref<Object> value) const {
    // Taken before value is moved away.
    Object* kept = value.GetObject();
    AppState<MadeDigests>().values.Set(slot_, std::move(value));
    return kept;
}

}  // namespace r47
