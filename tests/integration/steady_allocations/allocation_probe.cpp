#include "allocation_probe.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "engine/heap/heap_count.hpp"

namespace probe {
namespace {

constexpr int kDepth = 40;
constexpr int kKept = 60000;

struct Raw {
  void* frames[kDepth];
  int depth;
};

std::atomic<bool> armed{false};
std::atomic<int> taken{0};
Raw* raws = nullptr;  // kKept of them, from malloc
thread_local bool inside = false;

void Note() {
  if (!armed.load(std::memory_order_relaxed) || inside) return;
  inside = true;
  const int at = taken.fetch_add(1, std::memory_order_relaxed);
  if (at < kKept) raws[at].depth = backtrace(raws[at].frames, kDepth);
  inside = false;
}

// The exported function the address lies in. dladdr names the nearest
// exported symbol below it, which for a local function (a coroutine's body,
// a lambda's thunk) is some other function: such a frame stays unnamed.
std::string Mangled(void* address) {
  Dl_info info{};
  void* entry = nullptr;
  if (!dladdr1(address, &info, &entry, RTLD_DL_SYMENT) || !info.dli_sname) return {};
  const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
  const char* at = static_cast<const char*>(address) - 1;  // a return address may end its function
  if (symbol && symbol->st_size != 0 && at >= static_cast<const char*>(info.dli_saddr) + symbol->st_size) return {};
  return info.dli_sname;
}

std::string Demangled(const std::string& mangled) {
  int status = 0;
  char* text = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string name = status == 0 && text ? text : mangled;
  std::free(text);
  return name;
}

}  // namespace

uint64_t Allocations() { return engine::heap::Allocations(); }

void Arm() {
  if (!raws) {
    engine::heap::SetAllocationObserver(&Note);
    raws = static_cast<Raw*>(std::calloc(kKept, sizeof(Raw)));
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder before anything is recorded
  }
  taken = 0;
  armed = true;
}

void Disarm() { armed = false; }

std::vector<Stack> TakeStacks() {
  Disarm();
  std::vector<Stack> stacks;
  std::unordered_map<void*, std::string> names;  // stacks repeat: each address is named once
  const int count = std::min(taken.load(), kKept);
  for (int i = 0; i < count; ++i) {
    Stack stack;
    for (int f = 0; f < raws[i].depth; ++f) {
      auto [at, fresh] = names.try_emplace(raws[i].frames[f]);
      if (fresh) {
        const std::string mangled = Mangled(raws[i].frames[f]);
        if (!mangled.empty()) at->second = Demangled(mangled);
      }
      if (!at->second.empty()) stack.frames.push_back(at->second);
    }
    stacks.push_back(std::move(stack));
  }
  return stacks;
}

}  // namespace probe

