#pragma once

#include <string>
#include <sys/types.h>

// An Xvfb of its own on a free display (1024 x 768, 24 bits), for a test
// that takes the display away from the program. Stopped on destruction.
class KRXServer {
public:
    KRXServer();
    ~KRXServer();
    KRXServer(const KRXServer&) = delete;
    KRXServer& operator=(const KRXServer&) = delete;

    // ":N"
    const std::string& display() const { return display_; }
    // Ends the server (its clients lose their connection) and waits for it.
    void stop();

private:
    pid_t pid_ = -1;
    std::string display_;
};
