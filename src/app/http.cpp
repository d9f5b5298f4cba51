#include "app/http.h"

#include "platform/text.h"
#include "view/wx_text.h"

#include <sys/socket.h>
#include <wx/protocol/http.h>
#include <wx/uri.h>

#include <array>
#include <future>

namespace lumbrix {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int DefaultPort = 80;
constexpr int HighestPort = 65535;
constexpr int StatusOK = 200;

/// Hangs up a socket at a deadline, unless it is destroyed first. The socket's own timeout counts
/// for each single read, so a server that sends drop by drop would never run into it.
class Watchdog {
public:
    Watchdog(int socket, Clock::time_point deadline)
        : waiter(std::async(std::launch::async, [socket, deadline, done = finished.get_future()] {
              if (done.wait_until(deadline) == std::future_status::timeout)
                  shutdown(socket, SHUT_RDWR);
          }))
    {
    }
    ~Watchdog() { finished.set_value(); }

private:
    std::promise<void> finished;
    std::future<void> waiter;
};

class Request : public wxHTTP {
public:
    explicit Request(const HttpHeaders& headers)
    {
        for (const auto& [name, value] : headers)
            SetHeader(ToWx(name), ToWx(value));
        // Waiting must not run the windows' events.
        SetFlags(wxSOCKET_BLOCK);
        SetDefaultTimeout(std::chrono::ceil<std::chrono::seconds>(httpPatience).count());
    }

    std::optional<std::string> get(const wxString& server, int port, const wxString& path,
                                   std::size_t maxSize)
    {
        if (!Connect(server, static_cast<unsigned short>(port)))
            return std::nullopt;
        const Clock::time_point deadline = Clock::now() + httpPatience;
        // NOLINTNEXTLINE(bugprone-parent-virtual-call): wxHTTP's own only notes the address.
        if (!wxSocketClient::Connect(*m_addr))
            return std::nullopt;

        // wxHTTP leaves the port out, and a server of several sites may need it.
        if (port != DefaultPort)
            SetHeader("Host", wxString::Format("%s:%d", server, port));

        const Watchdog watchdog(GetSocket(), deadline);
        if (!BuildRequest(path, "GET") || GetResponse() != StatusOK)
            return std::nullopt;
        std::optional<std::string> body = readBody(maxSize);
        return Clock::now() < deadline ? body : std::nullopt;
    }

private:
    std::optional<std::string> readBody(std::size_t maxSize)
    {
        unsigned long length = 0;
        const bool hasLength = GetHeader("Content-Length").ToULong(&length);
        const std::size_t wanted = hasLength ? std::min(length, maxSize) : maxSize;

        std::string body;
        std::array<char, 4096> piece{};
        while (body.size() < wanted) {
            Read(piece.data(), std::min(piece.size(), wanted - body.size()));
            if (LastReadCount() == 0)
                break;
            body.append(piece.data(), LastReadCount());
        }
        if (hasLength && body.size() < wanted)
            return std::nullopt;
        return body;
    }
};

} // namespace

std::optional<std::string> HttpGet(const std::string& address, std::size_t maxSize,
                                   const HttpHeaders& headers)
{
    // wxURI escapes what may not stand in a request line.
    const wxURI uri(ToWx(address));
    const int port = uri.HasPort() ? LeadingInt(FromWx(uri.GetPort())) : DefaultPort;
    if (uri.GetScheme().Lower() != "http" || uri.GetServer().empty() || port < 1 ||
        port > HighestPort)
        return std::nullopt;

    wxString path = uri.HasPath() ? uri.GetPath() : wxString("/");
    if (uri.HasQuery())
        path += "?" + uri.GetQuery();
    return Request(headers).get(uri.GetServer(), port, path, maxSize);
}

} // namespace lumbrix
