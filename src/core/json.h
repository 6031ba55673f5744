#pragma once

#include <stratolattice/core/types.h>

#include <cjson/cJSON.h>

#include <memory>
#include <string>

namespace quellmar::stratolattice::core::json {

/// Deletes a tree of any depth without recursion.
struct Deleter {
    void operator()(cJSON* item) const noexcept;
};
/// The one owner of a cJSON tree.
using Json = std::unique_ptr<cJSON, Deleter>;

// The JSON library's allocations find no memory as the standard library's do: a parse that fails for want of
// memory throws std::bad_alloc, and so does a print once any of them failed on the thread since the last
// exception, so that no document goes out with a member that the JSON library dropped. (Its hooks, set when
// this library is loaded, are malloc and free that count the failures; a host that sets hooks of its own
// takes this away.)

// Every parse and print below runs in the thread's "C" locale (numeric_locale.h), so that numbers read and
// print with "." whatever locale the host's threads use. Calls of the JSON library that parse or print
// belong here and nowhere else.

/// Parses `length` bytes (no terminator needed); null when the text is not JSON.
Json parse(const char* text, u64 length);
/// Parses the JSON value at the start of `length` bytes, ignoring what follows it; null when none is there.
Json parseLeading(const char* text, u64 length);
/// A new empty object, the root of a document to be built and printed; std::bad_alloc when there is no memory.
Json newObject();
/// Appends `text` as a JSON string: quoted, with quotes, backslashes and control characters escaped.
void appendString(std::string& out, const char* text);
/// The number as JSON text that reads back as exactly `value`: an integer within int, else 15 significant
/// digits, or 17 where 15 lose bits; "." in every locale; "null" when not finite.
std::string formatNumber(double value);

/// What a print may vary: the layout, the number text and where an empty object closes.
struct PrintStyle {
    /// The layout of the JSON library's formatted printer (tabs, one member a line, arrays on one line),
    /// else no white space at all.
    bool pretty = false;
    /// The text of each number.
    std::string (*number)(double) = &formatNumber;
    /// In the formatted layout, an empty object's brace stands one tab to the left of its key's line rather
    /// than under it.
    bool emptyObjectOutdented = false;
};

/// Prints a tree in `style`.
std::string print(const cJSON* item, const PrintStyle& style);
/// Prints a tree without white space, or with `pretty` in the formatted layout; numbers by `formatNumber`.
std::string print(const cJSON* item, bool pretty = false);

/// Parses a number with "." in every locale; false when the text is not wholly a number.
bool parseNumber(const char* text, double& out);

/// The first member of `object` whose key equals `key` when ASCII letters are folded to one case; other
/// bytes match only themselves, so that every locale of the host finds what the "C" locale finds. Null when
/// `object` is no object or `key` is null. Every lookup by key without regard to case goes through here.
const cJSON* member(const cJSON* object, const char* key);

/// A document's number as a float: a finite number beyond a float's range gives the largest float of its
/// sign, so that a float the library prints reads back as itself. A number beyond even a double's range
/// reads as infinite and gives the same.
float toFloat(double value);
/// A document's number as a double: a number beyond a double's range, which reads as infinite, gives the
/// largest double of its sign, so that it prints as a number and reads back as itself.
double toDouble(double value);

}  // namespace quellmar::stratolattice::core::json
