#pragma once
// A stable sort that needs no memory of its own (std::stable_sort takes a
// buffer from the heap): an insertion sort, for the short lists sorted in
// play. Equal elements keep their order, so it orders exactly as
// std::stable_sort does.
#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void StableSortInPlace(It first, It last, Less less) {
  if (first == last) return;
  for (It i = std::next(first); i != last; ++i)
    for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(std::prev(j), j);
}

}  // namespace engine
