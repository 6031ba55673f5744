#pragma once

namespace quellmar::stratolattice::core {

/// Runs a step of a destructor, which lets no exception out: a step that would need memory it cannot get
/// (or meets another of the standard library's exceptions) is given up, and the destructor goes on to
/// release the rest.
template <typename Step>
void destructorStep(Step&& step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace quellmar::stratolattice::core
