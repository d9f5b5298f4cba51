#pragma once

#include <chrono>
#include <future>
#include <string>

namespace lumbrix::test {

/// "200 OK" with that body, as it goes over the wire.
std::string HttpOK(const std::string& body);

/// A real server on the loopback address that answers one request.
class HttpServer {
public:
    /// Sends `response` as it is and hangs up. With a `pause` it sends a byte after each pause.
    explicit HttpServer(std::string response, std::chrono::milliseconds pause = {});
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    /// "127.0.0.1:port"
    const std::string& host() const { return address; }

    /// Stops serving and returns the request's line and headers; empty when nobody called.
    std::string finish();

private:
    int listener;
    std::string address;
    std::promise<void> stop;
    std::future<std::string> request;
};

} // namespace lumbrix::test
