/*
 * Turns flight data, either received as UDP lines or read from a recorded table, into simulator
 * variables once per update. For a live link, UdpSource::update has the listener pass each waiting
 * datagram to LiveFeed, which splits it into lines, checks each as a header or a row, and keeps
 * just the last good row; apply then writes that row through the binding. Bad input ends in
 * drop(), which counts and logs it, so receiving goes on. The recorded sources share
 * TableSource::apply_at and differ in where the time comes from: a steady clock or a count of
 * frames.
 */
#include "live.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

#include "error.h"
#include "words.h"

namespace host::feed {
namespace {

// A UDP datagram holds less than this; a line of a few hundred columns fits many times over.
constexpr std::size_t kMaxDatagram = 65536;
// Datagrams taken in one poll at most, so that a sender faster than the frames cannot hold a frame up;
// the rest wait for the next poll.
constexpr std::size_t kMaxPerPoll = 1024;

#ifdef _WIN32
using SocketHandle = SOCKET;
constexpr SocketHandle kNoSocket = INVALID_SOCKET;
void close_socket(SocketHandle s) { ::closesocket(s); }
std::string socket_error() { return "socket error " + std::to_string(::WSAGetLastError()); }
// Holds the Windows socket library open for as long as the object lives. Cleanup runs only after a
// successful start, since the two calls must pair.
struct Winsock {
    Winsock() {
        WSADATA data;
        ok = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~Winsock() {
        if (ok) ::WSACleanup();
    }
    bool ok = false;
};
#else
using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;
void close_socket(SocketHandle s) { ::close(s); }
std::string socket_error() { return std::strerror(errno); }
#endif

// The header keeps the socket as an intptr_t so that it needs no platform headers. The -1 it
// starts with converts to kNoSocket on both platforms.
SocketHandle handle(std::intptr_t s) { return static_cast<SocketHandle>(s); }

// Lines of a text without their line ends.
template <class F>
void each_line(std::string_view text, F&& f) {
    // Text after the last newline counts as a line too, while a newline at the very end adds no
    // empty one: "a\r\nb\n" gives "a" and "b".
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The most columns a header may name, checked before the map's columns are searched for among
// them.
constexpr std::size_t kMaxColumns = 4096;

}  // namespace

// ---- The output directive ------------------------------------------------------------------------

namespace {

// A property name as XML text: the five characters XML reserves escaped.
std::string xml_text(std::string_view s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// What JSBSim's socket output labels a property with: its last path element, '_' written as a space.
std::string short_label(std::string_view name) {
    // A name without a slash is used whole: both "velocities/vc_kts" and "vc_kts" give "vc kts".
    const auto slash = name.rfind('/');
    std::string label(slash == std::string_view::npos ? name : name.substr(slash + 1));
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

// Two decimals below ten and one from there on: 0.05 gives "0.05" and 12.34 gives "12.3". The
// choice is made before rounding, so 9.996 gives "10.00".
std::string seconds(double s) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(s < 10 ? 2 : 1);
    out << s;
    return out.str();
}

}  // namespace

std::string output_directive(const std::vector<std::string>& columns, std::uint16_t port, double rate) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n"
        << "<!-- One datagram a row to localhost port " << port << ": Time, then these properties in this order. -->\n"
        << "<output name=\"localhost\" type=\"SOCKET\" protocol=\"UDP\" port=\"" << port << "\" rate=\"" << rate << "\">\n";
    // The order here is the order of the cells in each row, which a feed reading by position
    // relies on. Caption and property are both the full name, so the header sent carries names the
    // map can match without shortening.
    for (const std::string& c : columns) {
        out << "  <property caption=\"" << xml_text(c) << "\">" << xml_text(c) << "</property>\n";
    }
    out << "</output>\n";
    return out.str();
}

// ---- Live feed -------------------------------------------------------------------------------------

LiveFeed::LiveFeed(FeedMap map, std::vector<std::string> columns, double rate) : map_(std::move(map)), by_position_(true) {
    // Time is put first because the rows carry it there unasked. The binding is made at once, so
    // rows are taken without waiting for a header.
    columns_.push_back("Time");
    columns_.insert(columns_.end(), columns.begin(), columns.end());
    if (rate > 0) period_ = 1 / rate;
    binding_.emplace(map_, columns_, "the directive's columns");
}

// The count keeps growing while the log holds just the newest kLogLines messages, so the two
// differ after a long run of drops.
void LiveFeed::drop(const std::string& why) {
    ++drops_;
    log_.push_back(why);
    while (log_.size() > kLogLines) log_.pop_front();
}

void LiveFeed::accept(std::string_view datagram, Clock::time_point now) {
    each_line(datagram, [&](std::string_view text) {
        if (!text.empty()) line(text, now);
    });
}

// Takes a new set of columns, or leaves the feed as it was. Every refusal is thrown as BadInput
// and caught at the end of this method, where it becomes a drop, so a bad header cannot interrupt
// the caller.
void LiveFeed::header(std::vector<std::string> names, const std::string& where) {
    try {
        if (names.size() > kMaxColumns) throw BadInput("more than " + std::to_string(kMaxColumns) + " columns");
        if (by_position_) {
            // The rows come by position; a header only says whether they are the directive's.
            if (names.size() != columns_.size()) {
                throw BadInput(std::to_string(names.size()) + " columns, the directive names " + std::to_string(columns_.size()));
            }
            return;
        }
        // A map column absent by its full name matches the one cell labelled with its last part.
        for (const MapRow& r : map_.rows) {
            // A full name always wins over a label. This also covers two map rows with the same
            // column: once the first has renamed the cell, the second finds it here.
            if (r.column.empty() || std::find(names.begin(), names.end(), r.column) != names.end()) continue;
            const std::string label = short_label(r.column);
            const auto n = std::count(names.begin(), names.end(), label);
            if (n > 1) {
                throw BadInput(map_.file + ":" + std::to_string(r.line) + ": column " + r.column + " is labelled '" + label + "', which " +
                               std::to_string(n) + " columns of the feed's header share (give each a caption)");
            }
            // The cell is renamed to the map's full name so that the binding can find it. If two
            // map columns end in the same part and the header has one such cell, the first map row
            // takes it and the second finds none.
            if (n == 1) *std::find(names.begin(), names.end(), label) = r.column;
        }
        // Built before any member changes: if it throws, the old columns, binding and last row
        // stay in force.
        Binding b(map_, names, "the feed's header");
        columns_ = std::move(names);
        binding_.emplace(std::move(b));
        // The kept row is in the old header's order, so it must not be applied through the new
        // binding. Its time is forgotten with it, and the next row is not compared with it for
        // order or loss.
        last_.clear();
    } catch (const BadInput& e) {
        drop(where + ": header not taken: " + e.what());
    }
}

// Sorts one non-empty line into header or row and takes a row only when every check has passed.
// The line number counts headers and dropped lines too, so messages can be matched to what was
// sent.
void LiveFeed::line(std::string_view text, Clock::time_point now) {
    const std::string where = "feed line " + std::to_string(++lines_);
    // JSBSim marks its header line, and writes an empty cell after the mark.
    constexpr std::string_view kLabels = "<LABELS>";
    const bool marked = text.starts_with(kLabels);
    if (marked) text.remove_prefix(kLabels.size());
    auto cells = split_cells(text);
    // Without this the empty cell would count as a column and shift every name one place from its
    // value.
    if (marked && cells.size() > 1 && cells[0].empty()) cells.erase(cells.begin());
    double first = 0;
    // A header needs no mark: a first cell that is not a number is enough, since a row starts with
    // its time.
    if (marked || !parse_cell(cells[0], first)) return header(std::vector<std::string>(cells.begin(), cells.end()), where);
    if (!binding_) return drop(where + ": a row before any header line");
    // The loop below uses one index for cells, row and columns_, so the counts must agree first.
    if (cells.size() != columns_.size()) {
        return drop(where + ": " + std::to_string(cells.size()) + " cells, the " + (by_position_ ? "directive" : "header") + " names " +
                    std::to_string(columns_.size()));
    }
    // Parsed into a separate row so that one bad cell drops the whole line and leaves the last
    // good row untouched.
    std::vector<double> row(cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (!parse_cell(cells[c], row[c])) {
            return drop(where + ": column " + std::to_string(c + 1) + " (" + columns_[c] + "): '" + std::string(cells[c]) +
                        "' is not a number");
        }
    }
    // Both conditions matter. After time 120, a row at time 0 that comes two seconds later starts
    // a new run, but one that comes within kStaleAfter is taken as out of order and dropped below.
    if (!last_.empty() && row[0] < last_[0] && now - last_at_ > kStaleAfter) {
        // A time from before, after a silence: the flight model has started again.
        last_.clear();
    }
    if (!last_.empty()) {
        const double step = row[0] - last_[0];
        // An equal time is let through, so a repeated time replaces the last row and counts no
        // loss.
        if (step < 0) return drop(where + ": time before the last row taken");
        // Rows between two taken that never came, by the flight model's time: with the rate unknown, the
        // smallest step seen so far is taken for it.
        if (step > 0 && !by_position_ && (period_ == 0 || step < period_)) period_ = step;
        if (period_ > 0) {
            // Rounding to the nearest whole number of periods absorbs jitter in the times. With a
            // period of 0.05, a step of 0.2 is four periods, so three rows are missing.
            const double missing = std::floor(step / period_ + 0.5) - 1;
            // The cap keeps the conversion defined, as a double too large for the integer type,
            // infinity included, must not be cast to it.
            if (missing >= 1) lost_ += missing < 1e15 ? static_cast<std::uint64_t>(missing) : std::uint64_t{1000000000000000};
        }
    }
    // Only an accepted row gets here, so dropped lines do not refresh last_at_ and cannot keep a
    // link from going stale.
    last_ = std::move(row);
    last_at_ = now;
    ++rows_;
}

// Writes the same row again on each call until a newer one is taken, so variables hold their
// values between rows.
void LiveFeed::apply(VariableStore& variables, const std::set<std::uint32_t>& held) const {
    if (!binding_ || last_.empty()) return;
    binding_->apply(last_, variables, held);
}

LinkStatus LiveFeed::status(Clock::time_point now) const {
    LinkStatus s{.rows = rows_ > 0, .taken = rows_, .dropped = drops_, .lost = lost_, .kernel_lost = kernel_lost_};
    if (!log_.empty()) s.last_drop = log_.back();
    if (rows_ > 0) {
        s.flight_time = last_[0];
        s.age = std::chrono::duration<double>(now - last_at_).count();
        s.stale = now - last_at_ > kStaleAfter;
    }
    return s;
}

std::string describe(const LinkStatus& s) {
    std::string out = !s.rows ? "waiting" : s.stale ? "stale" : "live";
    if (s.rows) out += ", t " + seconds(s.flight_time) + " s, last row " + seconds(s.age) + " s ago";
    out += ", " + std::to_string(s.taken) + " rows, " + std::to_string(s.dropped) + " dropped";
    // The two losses come from different counts, gaps in row times and the system's own tally, and
    // are shown side by side. With none of the first and three of the second this reads ", 0 lost
    // (3 by the system)".
    if (s.lost + s.kernel_lost > 0) out += ", " + std::to_string(s.lost) + " lost";
    if (s.kernel_lost > 0) out += " (" + std::to_string(s.kernel_lost) + " by the system)";
    if (!s.last_drop.empty()) out += " (last: " + s.last_drop + ")";
    return out;
}

UdpListener::UdpListener(const std::string& address, std::uint16_t port) {
#ifdef _WIN32
    // Static, so the library starts with the first listener and stays up until the program ends,
    // however many listeners come and go.
    static const Winsock winsock;
    if (!winsock.ok) throw BadInput("udp: the socket library cannot start");
#endif
    const std::string where = "udp:" + address + ":" + std::to_string(port);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) throw BadInput(where + ": not a numeric IPv4 address");
    const SocketHandle s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == kNoSocket) throw BadInput(where + ": cannot open a socket: " + socket_error());
    if (::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        // The reason is read before closing, which could overwrite the error code. The close is
        // done by hand because a destructor does not run for an object whose constructor throws.
        const std::string why = socket_error();
        close_socket(s);
        throw BadInput(where + ": cannot listen: " + why);
    }
#ifdef SO_RXQ_OVFL
    // The system then says with each datagram how many it has dropped since for want of room.
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
#endif
    // Asks the system which port was really bound, as a request for port 0 leaves the choice to
    // it.
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
    socket_ = static_cast<std::intptr_t>(s);
}

UdpListener::~UdpListener() {
    if (handle(socket_) != kNoSocket) close_socket(handle(socket_));
}

// Reads until nothing is waiting or kMaxPerPoll is reached. Only the first wait may last wait_ms;
// later ones return at once, so a steady sender cannot stretch the call by waits. Failed receives
// count towards the bound too, so repeated errors cannot loop forever.
std::size_t UdpListener::poll(LiveFeed& feed, int wait_ms) {
    std::vector<char> buffer(kMaxDatagram);
    std::size_t n = 0;
    while (n < kMaxPerPoll) {
#ifdef _WIN32
        WSAPOLLFD p{handle(socket_), POLLRDNORM, 0};
        const int ready = ::WSAPoll(&p, 1, n == 0 ? wait_ms : 0);
#else
        pollfd p{handle(socket_), POLLIN, 0};
        const int ready = ::poll(&p, 1, n == 0 ? wait_ms : 0);
#endif
        if (ready <= 0) return n;
#ifdef SO_RXQ_OVFL
        iovec part{buffer.data(), buffer.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(std::uint32_t))];
        // Made afresh for each datagram because recvmsg overwrites the lengths in it; a reused one
        // could offer too little room for the control data.
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const auto got = ::recvmsg(handle(socket_), &message, 0);
        for (cmsghdr* c = got >= 0 ? CMSG_FIRSTHDR(&message) : nullptr; c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL) {
                std::uint32_t dropped = 0;
                // Copied out because the control data need not be aligned for a 32-bit read. The
                // value is a running total, so the feed replaces its figure and does not add to
                // it.
                std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
                feed.kernel_drops(dropped);
            }
        }
#else
        const auto got = ::recv(handle(socket_), buffer.data(), static_cast<int>(buffer.size()), 0);
#endif
        if (got < 0) {
            feed.drop("a datagram that could not be received: " + socket_error());
        } else {
            // An empty datagram has no lines, so it changes nothing in the feed but still counts
            // as received.
            feed.accept(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        ++n;
    }
    return n;
}

// ---- Sources ---------------------------------------------------------------------------------------

TableSource::TableSource(FlightTable table, FeedMap map)
    : table_(std::move(table)), map_(std::move(map)), binding_(map_, table_.columns, table_.file) {}

void TableSource::apply_at(double time, VariableStore& variables, const std::set<std::uint32_t>& held) const {
    binding_.apply_at(table_, time, variables, held);
}

RecordedSource::RecordedSource(FlightTable table, FeedMap map, double speed)
    : TableSource(std::move(table), std::move(map)), speed_(speed), start_(Clock::now()) {}

// Scales the time elapsed since construction: with a first row at 10 s and speed 2, three real
// seconds later gives 16 s. It is not limited to the end of the table.
double RecordedSource::flight_time() const {
    const std::chrono::duration<double> elapsed = Clock::now() - start_;
    return table_.time(0) + elapsed.count() * speed_;
}

void RecordedSource::update(VariableStore& variables, const std::set<std::uint32_t>& held) {
    apply_at(flight_time(), variables, held);
}

std::string RecordedSource::status() const {
    return table_.file + ": " + std::to_string(flight_time()) + " s of " + std::to_string(table_.time(table_.rows() - 1)) + " s";
}

// Does not wait for data. When several rows have come since the last frame, the variables get only
// the newest accepted one.
void UdpSource::update(VariableStore& variables, const std::set<std::uint32_t>& held) {
    listener_.poll(feed_);
    feed_.apply(variables, held);
}

std::string UdpSource::status() const { return "udp port " + std::to_string(listener_.port()) + ": " + describe(feed_.status()); }

SteppedSource::SteppedSource(FlightTable table, FeedMap map, double rate)
    : TableSource(std::move(table), std::move(map)), rate_(rate) {
    // Written as a negated comparison so that NaN is refused too. The rate is a divisor in
    // flight_time().
    if (!(rate > 0) || !std::isfinite(rate)) throw BadInput("the frame rate must be a finite number more than 0");
}

// Worked out from the frame count, not by adding up steps, so rounding errors do not build up. At
// rate 60, frame 90 is 1.5 s after the first row.
double SteppedSource::flight_time() const { return table_.time(0) + static_cast<double>(frames_) / rate_; }

void SteppedSource::update(VariableStore& variables, const std::set<std::uint32_t>& held) {
    apply_at(flight_time(), variables, held);
    // Counted after the row is applied, so the first update falls exactly on the first row's time.
    ++frames_;
}

// Both times are measured from the first row, unlike RecordedSource, which shows the table's own
// times.
std::string SteppedSource::status() const {
    return table_.file + ": " + std::to_string(flight_time() - table_.time(0)) + " s of " +
           std::to_string(table_.time(table_.rows() - 1) - table_.time(0)) + " s";
}

std::unique_ptr<Source> open_source(const std::string& description, FeedMap map, double speed) {
    // Checked for every description, though only a recorded flight uses the speed.
    if (!(speed > 0) || !std::isfinite(speed)) throw BadInput("the replay speed must be a finite number more than 0");
    if (!description.starts_with("udp:")) return std::make_unique<RecordedSource>(read_flight(description), std::move(map), speed);
    const std::string rest = description.substr(4);
    const auto colon = rest.rfind(':');
    const std::string address = colon == std::string::npos ? "127.0.0.1" : rest.substr(0, colon);
    const std::string port = colon == std::string::npos ? rest : rest.substr(colon + 1);
    // The range given to the parser is that of 16 bits, so the cast loses nothing.
    const auto number = static_cast<std::uint16_t>(parse_whole(port, "udp port", 0, 65535));
    return std::make_unique<UdpSource>(address, number, std::move(map));
}

}  // namespace host::feed
