#pragma once

#include <stratolattice/core/transform.h>

#include <memory>
#include <typeinfo>
#include <utility>
#include <variant>

namespace quellmar::stratolattice::core::math {

/// A transform held by value. The library's own kinds sit in place, so that a list of a million placements
/// makes no allocation for them; a transform of any other class is cloned to the heap. Copies are deep; a
/// moved-from value holds nothing, and so does a default one.
class TransformValue {
public:
    TransformValue() = default;
    /// A copy of `transform`, or nothing for null.
    explicit TransformValue(const IAffineTransform* transform) { assign(transform); }
    TransformValue(const TransformValue& other) { assign(other.get()); }
    TransformValue(TransformValue&& other) noexcept : value_(std::move(other.value_)) { other.reset(); }
    TransformValue& operator=(const TransformValue& other) {
        if (this != &other) assign(other.get());
        return *this;
    }
    TransformValue& operator=(TransformValue&& other) noexcept {
        if (this != &other) {
            value_ = std::move(other.value_);
            other.reset();
        }
        return *this;
    }

    /// The held transform, which lives as long as this value holds it; null when it holds nothing.
    const IAffineTransform* get() const {
        return std::visit(
            [](const auto& held) -> const IAffineTransform* {
                using Held = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, std::monostate>) {
                    return nullptr;
                } else if constexpr (std::is_same_v<Held, std::unique_ptr<IAffineTransform>>) {
                    return held.get();
                } else {
                    return &held;
                }
            },
            value_);
    }

    /// Holds a copy of `transform` (nothing for null), which may be the one held now.
    void assign(const IAffineTransform* transform) {
        if (transform == nullptr) {
            reset();
            return;
        }
        const TransformType kind = transform->type();
        if (hold<IdentityTransform>(*transform, kind, TransformType::Identity) ||
            hold<TranslationTransform>(*transform, kind, TransformType::Translation) ||
            hold<RotationTranslationTransform>(*transform, kind, TransformType::RotationTranslation) ||
            hold<UniformScaleRotationTranslationTransform>(*transform, kind,
                                                           TransformType::UniformScaleRotationTranslation)) {
            return;
        }
        std::unique_ptr<IAffineTransform> copy(transform->clone());
        value_ = std::move(copy);
    }

    /// Holds a new transform of kind `T` made from `args`.
    template <typename T, typename... Args>
    const T& emplace(Args&&... args) {
        if constexpr (std::is_same_v<T, AffineMatrixTransform>) {
            auto made = std::make_unique<T>(std::forward<Args>(args)...);
            const T& held = *made;
            value_ = std::unique_ptr<IAffineTransform>(std::move(made));
            return held;
        } else {
            return value_.template emplace<T>(std::forward<Args>(args)...);
        }
    }

    void reset() { value_.template emplace<std::monostate>(); }

private:
    // Only an object of exactly the kind's class is copied in place: a host's own class that reports the
    // same kind keeps its behaviour through `clone`. The kind is compared first, since comparing classes
    // that differ costs more than comparing equal ones.
    template <typename T>
    bool hold(const IAffineTransform& transform, TransformType kind, TransformType kindOfT) {
        if (kind != kindOfT || typeid(transform) != typeid(T)) return false;
        const T copy = static_cast<const T&>(transform);
        value_.template emplace<T>(copy);
        return true;
    }

    // The matrix kind, the largest, is rare in a scene and goes to the heap with the foreign ones.
    std::variant<std::monostate, IdentityTransform, TranslationTransform, RotationTranslationTransform,
                 UniformScaleRotationTranslationTransform, std::unique_ptr<IAffineTransform>>
        value_;
};

}  // namespace quellmar::stratolattice::core::math
