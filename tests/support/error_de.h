#pragma once

#include <functional>
#include <optional>

namespace tpv::test {

// The error of type `Error` that `action` threw, or none when it threw
// nothing (an error of another type goes on to the test).
template<class Error>
std::optional<Error> ErrorDe(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace tpv::test
