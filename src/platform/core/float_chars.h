#pragma once
// Floating-point numbers to and from text exactly as std::to_chars and std::from_chars give
// them, also where the standard library has those for integers only (libc++ 13, in the browser
// build). Traces compare byte for byte across the two builds, so the text must not differ.

#include <charconv>

namespace sw {

// As std::to_chars(first, last, value): the shortest text that reads back as the same float.
std::to_chars_result floatToChars(char* first, char* last, float value);
// As std::to_chars(first, last, value, std::chars_format::fixed, digits).
std::to_chars_result fixedToChars(char* first, char* last, double value, int digits);
// As std::from_chars(first, last, value) in the general format.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

// The same through the C library alone; used where the standard library lacks them, and kept
// here so that the native tests can compare the two.
namespace portable {
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result fixedToChars(char* first, char* last, double value, int digits);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace sw
