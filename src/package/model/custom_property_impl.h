#pragma once

#include <stratolattice/package/model/custom_property.h>

#include <cjson/cJSON.h>

#include <memory>
#include <vector>

namespace quellmar::stratolattice::package {

/// The values of a custom property, and their JSON form.
class CustomPropertyImpl {
public:
    CustomPropertyImpl(const core::UTF8String& id, CustomProperty::PropertyType type) : id(id), type(type) {}
    virtual ~CustomPropertyImpl() = default;

    virtual int size() const = 0;
    /// Adds the member `id` to `parent`: the value itself when there is exactly one, else an array of all.
    virtual void writeJSON(cJSON* parent) const = 0;

    core::UTF8String id;
    CustomProperty::PropertyType type;
};

template <typename T>
class ValuesPropertyImpl final : public CustomPropertyImpl {
public:
    ValuesPropertyImpl(const core::UTF8String& id, CustomProperty::PropertyType type) : CustomPropertyImpl(id, type) {}
    int size() const override { return static_cast<int>(values.size()); }
    void writeJSON(cJSON* parent) const override;

    std::vector<T> values;
};

using StringPropertyImpl = ValuesPropertyImpl<core::UTF8String>;
using NumberPropertyImpl = ValuesPropertyImpl<double>;
using BooleanPropertyImpl = ValuesPropertyImpl<bool>;

}  // namespace quellmar::stratolattice::package
