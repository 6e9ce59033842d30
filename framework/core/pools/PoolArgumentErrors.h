#pragma once
// Errors raised by the pool constructors: what() is the fixed message, paramName() the argument.
// MissingPoolArgument (an InvalidPoolArgument) is raised for a required argument left empty.
#include <stdexcept>
#include <string>

namespace KilnFramework::Runtime {

class InvalidPoolArgument : public std::invalid_argument {
public:
    InvalidPoolArgument(const std::string& message, std::string paramName)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& paramName() const { return paramName_; }

private:
    std::string paramName_;
};

class MissingPoolArgument : public InvalidPoolArgument {
public:
    explicit MissingPoolArgument(std::string paramName)
        : InvalidPoolArgument("Value cannot be null.", std::move(paramName)) {}
};

}  // namespace KilnFramework::Runtime
