/*
 * Holds the custom properties of text, number and boolean kind and writes their values as JSON.
 * Each public class is a thin shell over a `ValuesPropertyImpl` of its value type, which its
 * constructor creates and its methods reach through `body`. Values are appended in call order and
 * read by index, and an index outside the list yields an empty or zero value instead of an error.
 */
#include "package/model/custom_property_impl.h"

namespace quellmar::stratolattice::package {

namespace {

// The `jsonValue` overloads let `writeJSON` pick the cJSON node by value type. The new node
// belongs to the caller until it is added to a parent.
cJSON* jsonValue(const core::UTF8String& value) {
    return cJSON_CreateString(value);
}
cJSON* jsonValue(double value) {
    return cJSON_CreateNumber(value);
}
cJSON* jsonValue(bool value) {
    return cJSON_CreateBool(value ? 1 : 0);
}

// The cast is unchecked: `Impl` must be the type that the property's own constructor made.
template <typename Impl>
Impl& body(const std::unique_ptr<CustomPropertyImpl>& impl) {
    return static_cast<Impl&>(*impl);
}

}  // namespace

template <typename T>
void ValuesPropertyImpl<T>::writeJSON(cJSON* parent) const {
    // With one value 2.5 the member is 2.5, with 2.5 and 3 it is [2.5, 3], and with no values it
    // is an empty array.
    if (values.size() == 1) {
        cJSON_AddItemToObject(parent, id, jsonValue(values[0]));
        return;
    }
    cJSON* array = cJSON_CreateArray();
    for (const T& value : values) cJSON_AddItemToArray(array, jsonValue(static_cast<T>(value)));
    cJSON_AddItemToObject(parent, id, array);
}

// `writeJSON` is defined in this source file, so it must be instantiated here for each value type.
// A further type needs its own line and a `jsonValue` overload.
template class ValuesPropertyImpl<core::UTF8String>;
template class ValuesPropertyImpl<double>;
template class ValuesPropertyImpl<bool>;

CustomProperty::CustomProperty(std::unique_ptr<CustomPropertyImpl> impl) : impl_(std::move(impl)) {}
CustomProperty::~CustomProperty() = default;
// The reference is writable, and a change through it also changes the id under which
// `MetadataImpl::findProperty` finds the property.
core::UTF8String& CustomProperty::getID() {
    return impl_->id;
}
CustomProperty::PropertyType CustomProperty::getType() const {
    return impl_->type;
}
int CustomProperty::size() const {
    return impl_->size();
}

CustomStringProperty::CustomStringProperty(const core::UTF8String& id)
    : CustomProperty(std::make_unique<StringPropertyImpl>(id, String)) {}

// The caller owns the result. Until `release` the copy is held by a smart pointer, so it is freed
// if copying the values throws.
CustomProperty* CustomStringProperty::clone() const {
    auto copy = std::make_unique<CustomStringProperty>(impl_->id);
    body<StringPropertyImpl>(copy->impl_).values = body<StringPropertyImpl>(impl_).values;
    return copy.release();
}

void CustomStringProperty::addValue(const core::UTF8String& value) {
    body<StringPropertyImpl>(impl_).values.push_back(value);
}

core::UTF8String& CustomStringProperty::getValue(int index) {
    auto& values = body<StringPropertyImpl>(impl_).values;
    if (index >= 0 && static_cast<size_t>(index) < values.size()) return values[static_cast<size_t>(index)];
    // A reference must be returned even for a bad index. The stand-by string is emptied on every
    // such call, so text written through an earlier result does not show up again.
    thread_local core::UTF8String outside;
    outside = core::UTF8String();
    return outside;
}

CustomNumberProperty::CustomNumberProperty(const core::UTF8String& id)
    : CustomProperty(std::make_unique<NumberPropertyImpl>(id, Number)) {}

CustomProperty* CustomNumberProperty::clone() const {
    auto copy = std::make_unique<CustomNumberProperty>(impl_->id);
    body<NumberPropertyImpl>(copy->impl_).values = body<NumberPropertyImpl>(impl_).values;
    return copy.release();
}

void CustomNumberProperty::addValue(double value) {
    body<NumberPropertyImpl>(impl_).values.push_back(value);
}

// A result of 0.0 may be a stored zero or a bad index; `size` tells them apart.
double CustomNumberProperty::getValue(int index) const {
    const auto& values = body<NumberPropertyImpl>(impl_).values;
    return index >= 0 && static_cast<size_t>(index) < values.size() ? values[static_cast<size_t>(index)] : 0.0;
}

CustomBooleanProperty::CustomBooleanProperty(const core::UTF8String& id)
    : CustomProperty(std::make_unique<BooleanPropertyImpl>(id, Boolean)) {}

CustomProperty* CustomBooleanProperty::clone() const {
    auto copy = std::make_unique<CustomBooleanProperty>(impl_->id);
    body<BooleanPropertyImpl>(copy->impl_).values = body<BooleanPropertyImpl>(impl_).values;
    return copy.release();
}

void CustomBooleanProperty::addValue(bool value) {
    body<BooleanPropertyImpl>(impl_).values.push_back(value);
}

bool CustomBooleanProperty::getValue(int index) const {
    const auto& values = body<BooleanPropertyImpl>(impl_).values;
    return index >= 0 && static_cast<size_t>(index) < values.size() && values[static_cast<size_t>(index)];
}

}  // namespace quellmar::stratolattice::package
