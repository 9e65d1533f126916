#pragma once
// Result<T>: what a loader gives back: the value it read, or a message that names what is
// wrong and where ("level3.level: /grid/2: ..."), never both. Every loader of a file or a
// text (scenes, prefabs, level files, language tables, settings, pictures, sounds, input
// scripts, the preference store's open) answers with one; exceptions stay for faults of the
// program, not for bad input.
//
//     Result<LevelFile> level = LevelFile::load(path);
//     if (!level) return fail(level.error());
//     use(*level);
//
// Result<void> is "done, or why not". A loader whose callers must tell kinds of failure
// apart names its own error type as E (the store's open: damaged or unavailable).
//
// Why a type of our own: std::expected is C++23 only (the native compiler's library has it only
// under -std=c++23 and the browser build's has none), and taking a packaged copy would add a
// third header-only library to the browser toolchain's shared cache for these few lines. Its
// names follow std::expected's, so it can become an alias of it once both toolchains have it.
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// The failure side of a Result: Result<T, E> is made from a Failure<E>.
template <class E = std::string>
struct Failure {
    E error;
};

// fail("what and where"): a failed Result of any value type.
inline Failure<std::string> fail(std::string message) { return {std::move(message)}; }
template <class E>
Failure<E> failWith(E error) {
    return {std::move(error)};
}

namespace detail {
// Reading the value of a failure (or the error of a success) is a fault of the caller.
template <class E>
[[noreturn]] void badResultAccess(const char* what, const E* error) {
    if constexpr (std::is_convertible_v<const E&, std::string>)
        if (error) throw std::logic_error(std::string(what) + ": " + std::string(*error));
    throw std::logic_error(what);
}
}  // namespace detail

template <class T, class E = std::string>
class [[nodiscard]] Result {
public:
    Result(const T& value) : v_(std::in_place_index<0>, value) {}
    Result(T&& value) : v_(std::in_place_index<0>, std::move(value)) {}
    // Anything a T is made from (a derived pointer, a string literal).
    template <class U, std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, T> &&
                                            !std::is_same_v<std::remove_cvref_t<U>, Result> &&
                                            !std::is_same_v<std::remove_cvref_t<U>, Failure<E>>,
                                        int> = 0>
    Result(U&& value) : v_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure<E> failure) : v_(std::in_place_index<1>, std::move(failure.error)) {}

    bool has_value() const { return v_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return checked(); }
    const T& value() const& { return const_cast<Result*>(this)->checked(); }
    T&& value() && { return std::move(checked()); }
    T& operator*() & { return checked(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(checked()); }
    T* operator->() { return &checked(); }
    const T* operator->() const { return &value(); }
    T value_or(T fallback) const& { return has_value() ? std::get<0>(v_) : std::move(fallback); }
    T value_or(T fallback) && { return has_value() ? std::move(std::get<0>(v_)) : std::move(fallback); }

    const E& error() const {
        if (has_value()) detail::badResultAccess<E>("no error in a result that holds a value", nullptr);
        return std::get<1>(v_);
    }
    E error_or(E fallback) const { return has_value() ? std::move(fallback) : std::get<1>(v_); }

private:
    T& checked() {
        if (!has_value()) detail::badResultAccess("no value in a failed result", &std::get<1>(v_));
        return std::get<0>(v_);
    }
    std::variant<T, E> v_;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure) : error_(std::move(failure.error)) {}

    bool has_value() const { return !error_; }
    explicit operator bool() const { return has_value(); }

    const E& error() const {
        if (!error_) detail::badResultAccess<E>("no error in a result that succeeded", nullptr);
        return *error_;
    }
    E error_or(E fallback) const { return error_ ? *error_ : std::move(fallback); }

private:
    std::optional<E> error_;
};

}  // namespace engine
