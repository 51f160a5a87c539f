/*
 * Stands between one game and its server on UDP, losing some datagrams and delaying the rest.
 * Nothing moves until Pump is called: it first takes in all that has arrived, then sends on what
 * is due by the given clock. Loss is drawn from a seeded generator, so a test can repeat it.
 */
#include "support/lossy_proxy.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

namespace zv {
namespace {

sockaddr_in Loopback(int port, std::uint32_t ip = INADDR_LOOPBACK) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(ip)}};
}

sockaddr* Generic(sockaddr_in& address) {
  return reinterpret_cast<sockaddr*>(&address);
}

}  // namespace

LossyProxy::LossyProxy(int serverPort, const Clock& clock, std::uint64_t seed, std::uint32_t ip)
    : clock_(clock),
      random_(seed),
      socket_(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
      ip_(ip),
      serverPort_(serverPort) {
  // Port 0 lets the system choose a free one, which getsockname then reports.
  sockaddr_in address = Loopback(0, ip);
  socklen_t size = sizeof address;
  if (bind(socket_, Generic(address), size) != 0 || getsockname(socket_, Generic(address), &size) != 0) {
    throw std::runtime_error("The proxy has no port");
  }
  port_ = ntohs(address.sin_port);
}

std::string LossyProxy::Address() const {
  return fmt::format("{}.{}.{}.{}:{}", ip_ >> 24, (ip_ >> 16) & 0xff, (ip_ >> 8) & 0xff, ip_ & 0xff, port_);
}

LossyProxy::~LossyProxy() {
  close(socket_);
}

void LossyProxy::Pump() {
  for (std::array<std::uint8_t, 4096> buffer;;) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    // The socket doesn't block, so a negative size ends the loop once nothing is waiting.
    const ssize_t size = recvfrom(socket_, buffer.data(), buffer.size(), 0, Generic(from), &fromSize);
    if (size < 0) break;
    const bool fromServer = ntohs(from.sin_port) == serverPort_;
    // The game's port is learned from its own datagrams, even from one that is lost below.
    if (!fromServer) gamePort_ = ntohs(from.sin_port);
    if (random_.Fraction() < quality.loss) continue;
    underWay_.push_back({clock_.Seconds() + quality.delaySeconds, fromServer ? gamePort_ : serverPort_,
                         Bytes(buffer.begin(), buffer.begin() + size)});
  }
  // Only the front is looked at, so order is kept: after a cut in delay from 0.5 to 0.1 seconds,
  // new datagrams still wait behind older ones.
  for (; !underWay_.empty() && underWay_.front().dueAt <= clock_.Seconds(); underWay_.pop_front()) {
    const Datagram& datagram = underWay_.front();
    sockaddr_in to = Loopback(datagram.toPort);
    sendto(socket_, datagram.bytes.data(), datagram.bytes.size(), 0, Generic(to), sizeof to);
  }
}

}  // namespace zv
