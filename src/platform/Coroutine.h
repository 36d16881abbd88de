// The coroutine library types under one name. Standard libraries that still ship coroutines
// only as the Technical Specification keep them in <experimental/coroutine>; the language
// feature is the same.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace hadal::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hadal::coro
#else
#include <experimental/coroutine>
namespace hadal::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hadal::coro
#endif
