#pragma once
// A vector whose copies start with the original's capacity (the elements
// are copied as usual). A component that reserves its working storage when
// it is built hands that storage on to every copy, so a copy made ahead of
// use, such as a pooled instance, allocates nothing when it starts working.
#include <vector>

namespace engine {

template <class T>
class ReservedVector : public std::vector<T> {
 public:
  ReservedVector() = default;
  ReservedVector(const ReservedVector& other) : std::vector<T>() {
    this->reserve(other.capacity());
    this->assign(other.begin(), other.end());
  }
  ReservedVector(ReservedVector&&) noexcept = default;
  ReservedVector& operator=(const ReservedVector& other) {
    if (this != &other) this->assign(other.begin(), other.end());
    return *this;
  }
  ReservedVector& operator=(ReservedVector&&) noexcept = default;
};

}  // namespace engine
