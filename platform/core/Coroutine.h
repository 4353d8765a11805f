#pragma once
// The standard coroutine names. A standard library that ships them only under
// <experimental/coroutine> (the WebAssembly toolchain's libc++) gets them brought into std,
// where the rest of the code expects them; its compiler looks them up in std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
