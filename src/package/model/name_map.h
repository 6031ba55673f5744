#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>

namespace quellmar::stratolattice::package {

/// Hashes any string as its bytes, so that a map keyed by strings is searched without making one.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// A hash map from names (`std::string` or `std::string_view`) that `find` searches with a string view.
template <typename Name, typename Value>
using NameMap = std::unordered_map<Name, Value, NameHash, std::equal_to<>>;

}  // namespace quellmar::stratolattice::package
