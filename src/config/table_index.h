// A table's rows by key. An index is a constant that is called like a function; the rows that it
// finds belong to the run, and TabtoyLoaderExtension::Bake sorts them in.
#pragma once

#include <array>
#include <functional>

#include "base/dict.h"
#include "base/ref.h"

namespace r47 {

struct RecordType;

// Up to three numbers, or a text.
class RowKey {
public:
    explicit RowKey(std::string text) : text_(std::move(text)) {}
    template <std::same_as<int>... Numbers>
    explicit RowKey(Numbers... numbers) : numbers_{numbers...}, count_(sizeof...(numbers)) {}

    bool operator==(const RowKey&) const = default;
    std::size_t Hash() const;
    // Several numbers stand in parentheses: "(3, 7)".
    std::string ToString() const;

private:
    std::array<int, 3> numbers_ = {};
    int count_ = 0;
    std::string text_;
};

// What becomes of a row whose key an earlier row has.
enum class Repeats { Refused, FirstWins, Grouped };

class TableIndex {
public:
    TableIndex(const TableIndex&) = delete;

    // Builds every index anew. A refused key throws a KeyError, and that index and the later ones
    // stay as they were.
    static void BuildAll();

protected:
    using Rows = List<Ref<Object>>;

    TableIndex(const RecordType& rowType, std::function<RowKey(Object*)> keyOf, Repeats repeats);

    // These bake the tables if that has not happened yet.
    const Dict<RowKey, Rows>& Entries() const;
    Object* FindRow(const RowKey& key, bool warn) const;
    // Logs a missing key as an error of the server's.
    Object* FindSentRow(const RowKey& key, std::string_view what) const;
    const Rows& FindGroup(const RowKey& key) const;

private:
    Dict<RowKey, Rows> Build() const;

    const RecordType& rowType_;
    std::function<RowKey(Object*)> keyOf_;
    Repeats repeats_;
    int slot_;
};

// One row for a key.
template <class Row, class... Keys>
class RowLookup : public TableIndex {
public:
    explicit RowLookup(Keys Row::*... columns, Repeats repeats = Repeats::Refused)
        : TableIndex(
              Row::Type, [=](Object* row) { return RowKey(Unbox<Row>(row)->*columns...); },
              repeats) {}

    // Null, with a warning, for a key without a row.
    Ref<Row> operator()(const Keys&... keys) const {
        return Ref<Row>::FromObject(FindRow(RowKey(keys...), true));
    }

    // The same without the warning.
    Ref<Row> Find(const Keys&... keys) const {
        return Ref<Row>::FromObject(FindRow(RowKey(keys...), false));
    }

    // For a key that a server sent: null when no row has it, and then one error in the log that
    // says what was sent, with `what` naming the row: "The server sent a hero that no table knows:
    // 7". The caller refuses the record, or leaves out the part of it that needs the row.
    Ref<Row> FromServer(std::string_view what, const Keys&... keys) const {
        return Ref<Row>::FromObject(FindSentRow(RowKey(keys...), what));
    }
};

// A value that a feature makes from the tables, such as a map of the rows by what a column holds
// that no plain index reads: made on first use, and anew on the first use after each bake.
class TableDigestBase {
public:
    TableDigestBase(const TableDigestBase&) = delete;

protected:
    TableDigestBase();

    // Null until it is made from the tables that are baked now.
    Object* Made() const;
    Object* Keep(Ref<Object> value) const;

private:
    int slot_;
};

template <class T>
class TableDigest : public TableDigestBase {
public:
    explicit TableDigest(T (*make)()) : make_(make) {}

    const T& operator()() const {
        Object* made = Made();
        return *Unbox<T>(made ? made : Keep(New<T>(make_())));
    }

private:
    T (*make_)();
};

// All rows that share a number, in table order.
template <class Row>
class GroupLookup : public TableIndex {
public:
    explicit GroupLookup(int Row::* column)
        : TableIndex(
              Row::Type, [=](Object* row) { return RowKey(Unbox<Row>(row)->*column); },
              Repeats::Grouped),
          column_(column) {}

    // Empty, with a warning, for a key without rows.
    List<Ref<Row>> operator()(int key) const { return Typed(FindGroup(RowKey(key))); }

    // A new map of all groups, in the order of their first rows.
    Dict<int, List<Ref<Row>>> ToDict() const {
        Dict<int, List<Ref<Row>>> groups;
        for (const auto& [key, rows] : Entries()) {
            groups.Add(Unbox<Row>(rows.First().GetObject())->*column_, Typed(rows));
        }
        return groups;
    }

private:
    static List<Ref<Row>> Typed(const Rows& rows) {
        return rows.Select(
            [](const Ref<Object>& row) { return Ref<Row>::FromObject(row.GetObject()); });
    }

    int Row::* column_;
};

}  // namespace r47
