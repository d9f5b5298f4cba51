/*
 * Plays one canned HTTP exchange on a background thread. The constructor listens and then starts
 * `Serve`, which takes one client, keeps its request and sends the response. `finish` wakes that
 * thread and collects the request from its future.
 */
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <unistd.h>

#include <stdexcept>

namespace lumbrix::test {
namespace {

std::string Serve(int listener, const std::string& response, std::chrono::milliseconds pause,
                  const std::future<void>& stopped)
{
    // Blocks until a client comes or `finish` shuts the listener down; then it fails, and the
    // request stays empty.
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0)
        return {};

    std::string request;
    // Reads singly to stop exactly at the blank line that ends the headers.
    for (char c = 0; !request.ends_with("\r\n\r\n") && read(client, &c, 1) == 1;)
        request += c;

    const std::size_t step = pause.count() > 0 ? 1 : response.size();
    for (std::size_t sent = 0; sent < response.size(); sent += step) {
        // The wait is both the pause and the check for `finish`. MSG_NOSIGNAL turns a client that
        // has hung up into an error instead of a SIGPIPE that would end the tests.
        if (stopped.wait_for(pause) == std::future_status::ready ||
            send(client, response.data() + sent, step, MSG_NOSIGNAL) < 0)
            break;
    }
    close(client);
    return request;
}

} // namespace

std::string HttpOK(const std::string& body)
{
    return fmt::format("HTTP/1.0 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body);
}

HttpServer::HttpServer(std::string response, std::chrono::milliseconds pause)
    : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // The port stays 0, so the system picks a free one, and `getsockname` writes it back into
    // `place`.
    sockaddr_in place{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&place);
    socklen_t size = sizeof place;
    if (bind(listener, generic, size) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, generic, &size) != 0)
        throw std::runtime_error("Could not listen on the loopback address");

    address = fmt::format("127.0.0.1:{}", ntohs(place.sin_port));
    request = std::async(std::launch::async, Serve, listener, std::move(response), pause,
                         stop.get_future());
}

HttpServer::~HttpServer()
{
    // The future is no longer valid once `finish` has run, and a second `set_value` would throw.
    if (request.valid())
        finish();
    close(listener);
}

std::string HttpServer::finish()
{
    stop.set_value();
    shutdown(listener, SHUT_RDWR);
    return request.get();
}

} // namespace lumbrix::test
