#pragma once
// Counts heap allocations: linking allocation_counter.cpp into a test program replaces the
// global allocation functions, so such a program runs on its own.

namespace swtest {

// Allocations made by the program so far.
long allocationCount();
// Bytes asked for by those allocations (freed or not).
long long allocatedBytes();

}  // namespace swtest
