#pragma once

#include <stdexcept>
#include <string>

// A fatal error: nothing catches it before the entry function, which prints
// the message on standard error and ends the process with status 1.
class KRFatalError : public std::runtime_error {
public:
    explicit KRFatalError(const std::string& message) : std::runtime_error(message) {}
};
