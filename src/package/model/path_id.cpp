#include <stratolattice/package/model/path_id.h>

#include <charconv>

namespace quellmar::stratolattice::package {

InstanceTreeNode::PathID::PathID(const PathID& parent, unsigned int index) {
    indices_.reserve(parent.indices_.size() + 1);
    indices_ = parent.indices_;
    indices_.push_back(index);
}

InstanceTreeNode::PathID::PathID(const unsigned int* indices, unsigned int count) {
    if (indices != nullptr) indices_.assign(indices, indices + count);
}

bool InstanceTreeNode::PathID::get(unsigned int index, unsigned int& value) const {
    if (index >= indices_.size()) return false;
    value = indices_[index];
    return true;
}

core::UTF8String InstanceTreeNode::PathID::toString() const {
    std::string text;
    text.reserve(indices_.size() * 4);
    char digits[16];
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        if (i != 0) text.push_back(':');
        const auto end = std::to_chars(digits, digits + sizeof digits, indices_[i]).ptr;
        text.append(digits, end);
    }
    return core::UTF8String(std::move(text));
}

}  // namespace quellmar::stratolattice::package
