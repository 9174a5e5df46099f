#include "save/save_notices.hpp"

#include <utility>

namespace save {
namespace {

std::vector<std::string>& Pending() {
  static auto* notes = new std::vector<std::string>();  // reported from the sets' static destructors too
  return *notes;
}

}  // namespace

void ReportRepair(std::string note) { Pending().push_back(std::move(note)); }

std::vector<std::string> TakeRepairs() {
  std::vector<std::string> notes;
  notes.swap(Pending());
  return notes;
}

}  // namespace save
