#pragma once
// Every allocation of every thread, as the counting operator new counts it,
// and, while armed, the call stack of each one, so a test can say whose
// code allocated. Stacks are classified by the mangled names of their
// frames (dladdr; the program exports its symbols).
#include <cstdint>
#include <string>
#include <vector>

namespace probe {

uint64_t Allocations();

// From Arm on, the stacks of the allocations are taken, each as its frames'
// demangled names, leaf first (the first sixty thousand).
void Arm();
void Disarm();
struct Stack {
  std::vector<std::string> frames;
};
// Disarms first.
std::vector<Stack> TakeStacks();

}  // namespace probe
