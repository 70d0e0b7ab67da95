#pragma once
// <coroutine>, also with libc++ 13 (the browser build's), which has only the Coroutines TS in
// <experimental/coroutine>: its types are made visible under the standard names, which clang 14
// then accepts in place of the standard ones.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
