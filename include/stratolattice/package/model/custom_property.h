#pragma once

#include <stratolattice/core/export.h>
#include <stratolattice/core/utf8_string.h>

#include <memory>

namespace quellmar::stratolattice::package {

class CustomPropertyImpl;

/// A named list of custom values of one kind, attached to a package's metadata. Written into the metadata
/// document as a plain value when it holds exactly one value, else as an array.
class STRATO_API CustomProperty {
public:
    enum PropertyType : int { String = 0, Number = 1, Boolean = 2 };

    virtual ~CustomProperty();
    CustomProperty(const CustomProperty&) = delete;
    CustomProperty& operator=(const CustomProperty&) = delete;

    /// A new property of the same kind, id and values; the caller owns it.
    virtual CustomProperty* clone() const = 0;

    /// The id, which the caller may change; ids need not be unique within a metadata.
    core::UTF8String& getID();
    PropertyType getType() const;
    /// The number of values.
    int size() const;

    CustomPropertyImpl* getImpl() const { return impl_.get(); }

protected:
    explicit CustomProperty(std::unique_ptr<CustomPropertyImpl> impl);

    std::unique_ptr<CustomPropertyImpl> impl_;
};

class STRATO_API CustomStringProperty final : public CustomProperty {
public:
    explicit CustomStringProperty(const core::UTF8String& id);
    static PropertyType getType() { return String; }
    CustomProperty* clone() const override;
    void addValue(const core::UTF8String& value);
    /// The value at `index`; outside 0 to size() - 1 an empty text that is not stored.
    core::UTF8String& getValue(int index);
};

class STRATO_API CustomNumberProperty final : public CustomProperty {
public:
    explicit CustomNumberProperty(const core::UTF8String& id);
    static PropertyType getType() { return Number; }
    CustomProperty* clone() const override;
    void addValue(double value);
    /// The value at `index`; 0 outside 0 to size() - 1.
    double getValue(int index) const;
};

class STRATO_API CustomBooleanProperty final : public CustomProperty {
public:
    explicit CustomBooleanProperty(const core::UTF8String& id);
    static PropertyType getType() { return Boolean; }
    CustomProperty* clone() const override;
    void addValue(bool value);
    /// The value at `index`; false outside 0 to size() - 1.
    bool getValue(int index) const;
};

}  // namespace quellmar::stratolattice::package
