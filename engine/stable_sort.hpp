#pragma once
// A stable sort that needs no memory of its own (std::stable_sort takes a
// buffer from the heap): an insertion sort, for the short lists sorted in
// play and on the physics' query paths. Each element is taken out once and
// the larger ones before it shifted up. Equal elements keep their order, so
// it orders exactly as std::stable_sort does.
#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i) {
    auto item = std::move(*i);
    It j = i;
    for (; j != first && less(item, *std::prev(j)); --j) *j = std::move(*std::prev(j));
    *j = std::move(item);
  }
}

}  // namespace engine
