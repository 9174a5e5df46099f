#pragma once
// A move-only callable with inline storage, so that tween callbacks, getters
// and setters cost no allocation. A callable whose captures do not fit the
// buffer (or that may throw when moved) falls back to one heap block; keep
// captures to a few pointers and handles to stay inline.
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
 public:
  template <class F>
  static constexpr bool kFitsInline = sizeof(F) <= Capacity &&
                                      alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  SmallFunction(F&& f) {
    Emplace(std::forward<F>(f));
  }
  SmallFunction(SmallFunction&& other) noexcept { StealFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      StealFrom(other);
    }
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  void Reset() {
    if (ops_ && ops_->destroy) ops_->destroy(buffer_);
    ops_ = nullptr;
    invoke_ = nullptr;
  }
  explicit operator bool() const { return ops_ != nullptr; }
  // False for an empty function and for one whose captures went to the heap.
  bool IsInline() const { return ops_ && !ops_->heap; }

  R operator()(Args... args) const { return invoke_(buffer_, std::forward<Args>(args)...); }

 private:
  using Invoker = R (*)(void*, Args&&...);
  struct Ops {
    Invoker invoke;
    void (*move)(void* to, void* from) noexcept;  // null: the bytes can be copied
    void (*destroy)(void*) noexcept;              // null: nothing to end
    bool heap;
  };

  template <class F>
  struct Inline {
    static F& Get(void* p) { return *std::launder(static_cast<F*>(p)); }
    static R Invoke(void* p, Args&&... args) { return std::invoke(Get(p), std::forward<Args>(args)...); }
    static void Move(void* to, void* from) noexcept {
      ::new (to) F(std::move(Get(from)));
      Get(from).~F();
    }
    static void Destroy(void* p) noexcept { Get(p).~F(); }
    static constexpr bool kTrivial = std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;
    static constexpr Ops kOps{&Invoke, kTrivial ? nullptr : &Move, kTrivial ? nullptr : &Destroy, false};
  };

  template <class F>
  struct Boxed {
    static F*& Get(void* p) { return *std::launder(static_cast<F**>(p)); }
    static R Invoke(void* p, Args&&... args) { return std::invoke(*Get(p), std::forward<Args>(args)...); }
    static void Destroy(void* p) noexcept { delete Get(p); }
    static constexpr Ops kOps{&Invoke, nullptr, &Destroy, true};
  };

  template <class F>
  void Emplace(F&& f) {
    using D = std::decay_t<F>;
    if constexpr (kFitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
      ops_ = &Inline<D>::kOps;
    } else {
      ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
      ops_ = &Boxed<D>::kOps;
    }
    invoke_ = ops_->invoke;
  }

  void StealFrom(SmallFunction& other) noexcept {
    if (!other.ops_) return;
    if (other.ops_->move)
      other.ops_->move(buffer_, other.buffer_);
    else
      std::memcpy(buffer_, other.buffer_, Capacity);
    ops_ = other.ops_;
    invoke_ = other.invoke_;
    other.ops_ = nullptr;
    other.invoke_ = nullptr;
  }

  static_assert(Capacity >= sizeof(void*), "the buffer must hold at least a pointer");
  alignas(void*) mutable unsigned char buffer_[Capacity];
  Invoker invoke_ = nullptr;  // beside the buffer: a call reads no table
  const Ops* ops_ = nullptr;
};

}  // namespace engine
