/*
 * Runs JSBSim as a child process and couples a cockpit's variables to it in both directions.
 * Constructing a FlightModel builds a temporary data tree, forks the program and leaves an open
 * TCP connection; set, get and iterate then go through command, one request and one
 * prompt-terminated answer at a time. FlightLink sits on top: rows arriving by UDP are written
 * into the variables, and left_ remembers what each control held afterwards, so that a later
 * difference counts as a move by the pilot and is sent over TCP. Once running_ is false it stays
 * false.
 */
#include "flight_model.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "error.h"
#include "platform.h"

namespace host::flight {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// How long the program may take to open its input socket, and to answer one line on it.
constexpr auto kStartTime = 20s;
constexpr auto kAnswerTime = 2s;
constexpr std::string_view kPrompt = "JSBSim> ";

// A file that cannot be opened reads as an empty string, so last_words works even when there is no
// log yet.
std::string read_whole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_whole(const fs::path& p, const std::string& text, const std::string& what) {
    std::ofstream out(p, std::ios::binary);
    out << text;
    // The flush comes before the test because a full disk may show only when the buffered bytes
    // are written out.
    if (!out.flush()) throw BadInput(p.string() + ": cannot write the " + what);
}

// A number as the program reads it back exactly.
std::string number_text(double v) {
    std::ostringstream out;
    // Seventeen significant digits carry any finite double through text unchanged: 0.1 goes out as
    // 0.10000000000000001.
    out.precision(17);
    out << v;
    return out.str();
}

bool executable(const fs::path& p) {
    // With an error code a missing path answers false instead of throwing, which find_program
    // relies on while it searches.
    std::error_code e;
    return fs::is_regular_file(p, e)
#ifndef _WIN32
           && ::access(p.c_str(), X_OK) == 0
#endif
        ;
}

}  // namespace

std::string with_input_port(const std::string& xml, std::uint16_t port, const std::string& file) {
    std::string out = xml;
    // Any socket the file opens itself is taken out: the host's is the one.
    for (std::size_t at = out.find("<input"); at != std::string::npos; at = out.find("<input", at)) {
        // Only the socket's element has attributes (a port); a component's <input> has none.
        const auto close = out.find('>', at);
        if (close == std::string::npos) break;
        // This is the character just past the six of the tag's opening. Requiring white space
        // there passes over longer element names, and a skipped tag moves the search on by six so
        // that it is not found again.
        const char after = at + 6 < out.size() ? out[at + 6] : '\0';
        if ((after != ' ' && after != '\t' && after != '\n') || out.substr(at, close - at).find("port") == std::string::npos) {
            at += 6;
            continue;
        }
        std::size_t end = close + 1;
        // A self-closing element ends at its own bracket: with the slash at index 18 and close at
        // 19, end is 20. Otherwise the element runs through its closing tag, whose 8 characters
        // are included.
        if (out[close - 1] != '/') {
            const auto closing = out.find("</input>", close);
            if (closing == std::string::npos) throw BadInput(file + ": an <input> element that is not closed");
            end = closing + 8;
        }
        // The position stays put: after the erase it points at the text that followed, so two such
        // elements in a row are both caught.
        out.erase(at, end - at);
    }
    // Looked up after the erasures, which shift every later offset.
    const auto last = out.rfind("</fdm_config>");
    if (last == std::string::npos) throw BadInput(file + ": not a JSBSim aircraft (no </fdm_config>)");
    out.insert(last, "<input port=\"" + std::to_string(port) + "\"/>\n");
    return out;
}

// A program named outright, by argument or by $JSBSIM, must be usable or the search ends there
// with an error; falling through to the next place would quietly run a different one.
std::string find_program(const std::string& given) {
    if (!given.empty()) {
        if (!executable(given)) throw BadInput(given + ": no JSBSim program there (--jsbsim)");
        return given;
    }
    if (const char* env = std::getenv("JSBSIM"); env && *env) {
        if (!executable(env)) throw BadInput(std::string(env) + ": no JSBSim program there ($JSBSIM)");
        return env;
    }
    const fs::path beside = fs::path(platform::executable_dir()) / "JSBSim";
    if (executable(beside)) return beside.string();
    if (const char* path = std::getenv("PATH")) {
        std::istringstream dirs(path);
        for (std::string d; std::getline(dirs, d, ':');) {
            // An empty PATH entry is skipped, not read as the current folder.
            if (!d.empty() && executable(fs::path(d) / "JSBSim")) return (fs::path(d) / "JSBSim").string();
        }
    }
    throw BadInput("no JSBSim program: not given (--jsbsim), not in $JSBSIM, not at " + beside.string() +
                   ", not on the PATH (scripts/setup.sh fetches it)");
}

#ifdef _WIN32

FlightModel::FlightModel(const FlightModelOptions&, const feed::FeedMap&) {
    throw BadInput("this build cannot start a flight model (it is built on Linux only)");
}
// The constructor above always throws, so no object exists to call these on; they are defined so
// that the shared code further down links.
FlightModel::~FlightModel() = default;
bool FlightModel::set(const std::string&, double) { return false; }
bool FlightModel::iterate(int) { return false; }
std::optional<double> FlightModel::get(const std::string&) { return std::nullopt; }
bool FlightModel::running() { return false; }
std::string FlightModel::last_words() const { return {}; }
std::optional<std::string> FlightModel::command(const std::string&) { return std::nullopt; }
void FlightModel::stop() {}

#else

namespace {

// A free TCP port on loopback, as the system hands one out.
std::uint16_t free_port() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks bind to choose a free one; getsockname then reads the choice
    // back, in network byte order.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    const bool ok = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                    ::getsockname(s, reinterpret_cast<sockaddr*>(&at), &size) == 0;
    // Closed before returning, since the program itself has to listen on this number.
    if (s >= 0) ::close(s);
    if (!ok) throw BadInput("no free TCP port on loopback for the flight model's input: " + std::string(std::strerror(errno)));
    return ntohs(at.sin_port);
}

// Returns -1 instead of throwing, because the constructor calls it again and again while the
// program loads, and a refused connection is expected until then.
int connect_to(std::uint16_t port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return -1;
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(s);
        return -1;
    }
    // Commands are short lines that each wait for an answer, so Nagle's algorithm is turned off to
    // keep them from being held back.
    const int on = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return s;
}

// The aircraft's tree again under `dir`, every file a link to the original but the aircraft's own file,
// a copy with the input socket on `port`.
void mirror_root(const fs::path& root, const std::string& aircraft, const fs::path& dir, std::uint16_t port) {
    std::error_code e;
    if (!fs::is_directory(root, e)) throw BadInput(root.string() + ": no JSBSim data tree there (--aircraft DIR/NAME)");
    const fs::path own = root / "aircraft" / aircraft / (aircraft + ".xml");
    if (!fs::is_regular_file(own, e)) throw BadInput(own.string() + ": no such aircraft file (--aircraft DIR/NAME)");
    // Link targets are made absolute because a relative one would be resolved from the temporary
    // folder. The aircraft folder is left out here and made as a real directory below, so that one
    // file in it can differ while the original tree stays untouched.
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path().filename() != "aircraft") fs::create_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    }
    fs::create_directories(dir / "aircraft" / aircraft);
    for (const auto& entry : fs::directory_iterator(root / "aircraft")) {
        if (entry.path().filename() != aircraft) fs::create_symlink(fs::absolute(entry.path()), dir / "aircraft" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(root / "aircraft" / aircraft)) {
        const fs::path to = dir / "aircraft" / aircraft / entry.path().filename();
        if (entry.path().filename() == own.filename()) {
            write_whole(to, with_input_port(read_whole(own), port, own.string()), "aircraft");
        } else {
            fs::create_symlink(fs::absolute(entry.path()), to);
        }
    }
}

}  // namespace

FlightModel::FlightModel(const FlightModelOptions& o, const feed::FeedMap& map) {
    char pattern[] = "/tmp/gaugehost-flight-XXXXXX";
    if (!::mkdtemp(pattern)) throw BadInput(std::string("cannot make a folder for the flight model: ") + std::strerror(errno));
    dir_ = pattern;
    // From here on a failure must undo the folder, the process and the socket by hand: a
    // destructor does not run for an object whose constructor throws.
    try {
        // The port has to be known before the tree is built, as the aircraft's copy carries it.
        port_ = free_port();
        mirror_root(o.root, o.aircraft, dir_, port_);
        write_whole(fs::path(dir_) / "output.xml", o.directive, "output directive");
        std::vector<std::string> args = {o.program, "--root=" + dir_, "--logdirectivefile=" + dir_ + "/output.xml", "--nohighlight"};
        if (o.realtime) args.push_back("--realtime");
        if (o.suspended) args.push_back("--suspend");
        if (!o.script.empty()) {
            std::error_code e;
            if (!fs::is_regular_file(o.script, e)) throw BadInput(o.script + ": no such script file (--script)");
            args.push_back("--script=" + fs::absolute(o.script).string());
        } else {
            args.push_back("--aircraft=" + o.aircraft);
            std::string init = o.init.empty() ? "runway" : o.init;
            if (!o.init.empty()) {
                std::error_code e;
                if (!fs::is_regular_file(o.init, e)) throw BadInput(o.init + ": no such initial-conditions file (--init)");
                // The program reads an initial-conditions file from the aircraft's folder, by name.
                const fs::path to = fs::path(dir_) / "aircraft" / o.aircraft / "gaugehost-init.xml";
                // The mirrored folder may already hold a link of this name, and copy_file refuses
                // an existing target. Finding nothing to remove is no error.
                fs::remove(to, e);
                fs::copy_file(o.init, to);
                init = "gaugehost-init";
            }
            args.push_back("--initfile=" + init);
        }
        if (o.end) args.push_back("--end=" + number_text(*o.end));

        const std::string log = dir_ + "/jsbsim.log";
        const pid_t pid = ::fork();
        if (pid < 0) throw BadInput(std::string("cannot start the flight model: ") + std::strerror(errno));
        // The child sends its output to the log that last_words reads, takes its input from
        // /dev/null and starts in the temporary folder. It leaves by _exit, so the host's exit
        // handlers and buffered output do not run a second time.
        if (pid == 0) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int none = ::open("/dev/null", O_RDONLY);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            if (none >= 0) ::dup2(none, 0);
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            // The pointers lead into the strings of args, which must stay alive and unchanged
            // until execv; the list has to end with a null pointer.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // Stored at once, so that a throw further down lets stop end the child.
        process_ = pid;

        // Its input socket answers once the aircraft is loaded.
        const auto until = std::chrono::steady_clock::now() + kStartTime;
        while (socket_ < 0) {
            // Asked before the clock: it fills ended_, and a program that failed to load is
            // reported at once instead of after the full wait.
            if (!running()) throw BadInput(o.program + " ended before its input socket opened (" + ended_ + "): " + last_words());
            if (std::chrono::steady_clock::now() > until) throw BadInput(o.program + ": its input socket did not open within 20 s: " + last_words());
            const int s = connect_to(port_);
            if (s >= 0) {
                socket_ = s;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        // An empty line sends nothing and only waits for the prompt, which takes the greeting off
        // the stream before the first real question.
        if (!command("")) throw BadInput(o.program + ": its input socket does not answer: " + last_words());
        // Every property the map names must be the model's.
        const auto check = [&](const std::string& property, int line) {
            const auto answer = command("get " + property);
            if (!answer) throw BadInput(o.program + " stopped answering: " + last_words());
            if (answer->find("Unknown property") != std::string::npos || answer->find('=') == std::string::npos) {
                throw BadInput(map.file + ":" + std::to_string(line) + ": " + property + " is not a property of the flight model (aircraft " +
                               o.aircraft + ")");
            }
        };
        for (const feed::MapRow& r : map.rows) {
            // A row without a column is a constant of the map and names no property to ask about.
            if (!r.column.empty()) check(r.column, r.line);
        }
        for (const feed::ControlRow& c : map.controls) check(c.property, c.line);
    } catch (...) {
        // The messages thrown above already contain last_words, which needs the log that this
        // deletes.
        stop();
        throw;
    }
}

FlightModel::~FlightModel() { stop(); }

// Nothing comes back for a closed connection, a failed send, a late answer or an oversized one;
// callers treat these alike and ask running when they need to know whether the process is gone.
std::optional<std::string> FlightModel::command(const std::string& line) {
    if (socket_ < 0) return std::nullopt;
    const int s = static_cast<int>(socket_);
    if (!line.empty()) {
        const std::string sent = line + "\r\n";
        std::size_t done = 0;
        while (done < sent.size()) {
            // A send may take only part of the line, so the loop goes on from done. MSG_NOSIGNAL
            // turns a closed connection into an error return, where SIGPIPE would by default end
            // the host.
            const auto n = ::send(s, sent.data() + done, sent.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return std::nullopt;
            done += static_cast<std::size_t>(n);
        }
    }
    // The answer ends with the prompt.
    std::string answer;
    const auto until = std::chrono::steady_clock::now() + kAnswerTime;
    while (!answer.ends_with(kPrompt)) {
        // One deadline covers the whole answer, however many pieces it comes in, so the time left
        // is worked out anew for each poll.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const auto n = ::recv(s, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(s);
            // Marks the connection as gone: later commands return at once and stop does not close
            // the descriptor a second time.
            socket_ = -1;
            return std::nullopt;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
        // Bounds the memory that a stream without a prompt can take to a little over 1 MiB.
        if (answer.size() > (1u << 20)) return std::nullopt;
    }
    // The 8 characters of the prompt come off, so callers search the answer alone.
    answer.resize(answer.size() - kPrompt.size());
    return answer;
}

bool FlightModel::set(const std::string& property, double value) {
    if (!std::isfinite(value)) return false;  // the program takes a NaN and dies of it
    const auto answer = command("set " + property + " " + number_text(value));
    // False also covers an answer without the success text, so it does not by itself mean that the
    // program has ended.
    return answer && answer->find("set successful") != std::string::npos;
}

bool FlightModel::iterate(int frames) {
    // Read before the command, as the mark that later readings must pass.
    const auto before = get("simulation/sim-time-sec");
    const auto answer = command("iterate " + std::to_string(frames));
    if (!before || !answer || answer->find("Iterations performed") == std::string::npos) return false;
    // The program steps after it has answered: done once its time has moved and stands still.
    std::optional<double> last = before;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(5ms);
        const auto now = get("simulation/sim-time-sec");
        if (!now) return false;
        // Starting at 1.0, readings of 1.0, 1.2, 1.5, 1.5 succeed on the fourth. The first equals
        // last but has not moved, so a program that has not begun to step is not taken for one
        // that has finished.
        if (*now > *before && *now == *last) return true;
        last = now;
    }
    // Ten seconds without two equal readings beyond the start count as failure, and so does a time
    // that never moved.
    return false;
}

std::optional<double> FlightModel::get(const std::string& property) {
    const auto answer = command("get " + property);
    if (!answer) return std::nullopt;
    const auto eq = answer->find('=');
    if (eq == std::string::npos) return std::nullopt;
    char* end = nullptr;
    // For an answer ending in "= 1.5" the conversion starts after the sign, skips the space and
    // gives 1.5. Where no number follows, end stays at the start and the result is nothing, not a
    // misleading 0.
    const double v = std::strtod(answer->c_str() + eq + 1, &end);
    if (end == answer->c_str() + eq + 1) return std::nullopt;
    return v;
}

// More than a query: waitpid also collects an ended child, which works once, so the reason is kept
// in ended_ for later callers.
bool FlightModel::running() {
    if (process_ == 0) return false;
    int status = 0;
    const pid_t r = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
    if (r == 0) return true;
    if (r > 0) {
        ended_ = WIFEXITED(status)     ? "exit status " + std::to_string(WEXITSTATUS(status))
                 : WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                       : "ended";
    } else {
        ended_ = "lost";
    }
    // The system may give a collected pid to another process, so it is forgotten here and stop
    // cannot signal a stranger.
    process_ = 0;
    return false;
}

std::string FlightModel::last_words() const {
    const std::string text = read_whole(fs::path(dir_) / "jsbsim.log");
    // The last few lines that say something, each trimmed.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::string clean;
        for (std::size_t i = 0; i < l.size(); ++i) {
            // The inner loop stops on the closing m and the outer step passes it, so the whole
            // escape disappears.
            if (l[i] == '\x1b') {  // a colour escape
                while (i < l.size() && l[i] != 'm') ++i;
                continue;
            }
            // The unsigned cast keeps bytes from 128 up, so UTF-8 text stays whole, while tabs and
            // carriage returns are dropped.
            if (static_cast<unsigned char>(l[i]) >= 32) clean += l[i];
        }
        const auto first = clean.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        lines.push_back(clean.substr(first));
    }
    std::string out;
    const std::size_t from = lines.size() > 4 ? lines.size() - 4 : 0;
    for (std::size_t i = from; i < lines.size(); ++i) out += (out.empty() ? "" : " / ") + lines[i];
    return out.empty() ? "(it printed nothing)" : out;
}

// Each part resets its own field, so a half-built object is cleaned up as far as it got and a
// second call does nothing.
void FlightModel::stop() {
    if (socket_ >= 0) {
        ::close(static_cast<int>(socket_));
        socket_ = -1;
    }
    if (process_ != 0) {
        // The program ends on a terminate signal (its socket's "quit" only closes the connection).
        const auto pid = static_cast<pid_t>(process_);
        ::kill(pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        // A child that ended in time was collected by running, which cleared process_. One that is
        // still there gets SIGKILL, which it cannot ignore, and the blocking wait then leaves no
        // zombie.
        if (process_ != 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            process_ = 0;
        }
    }
    if (!dir_.empty()) {
        std::error_code e;
        // Links are removed without following them, so the original data tree stays. The error
        // code keeps a failed removal from throwing out of a destructor.
        fs::remove_all(dir_, e);
        dir_.clear();
    }
}

#endif

// ---- The loop -------------------------------------------------------------------------------------

namespace {

// Comparing bits makes a NaN equal to itself, so it does not look moved on every frame; 0.0 and
// -0.0 count as different.
std::uint64_t bits_of(double v) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace

// The columns come from map_, as the parameter has been moved from. Members are built in the order
// they are declared, so the rows' socket has its port before the directive names it and the
// program starts; on destruction the model goes before the socket.
FlightLink::FlightLink(FlightModelOptions options, feed::FeedMap map, double rate)
    : map_(std::move(map)), udp_("127.0.0.1", 0, map_, map_.columns(), rate) {
    options.directive = feed::output_directive(map_.columns(), udp_.port(), rate);
    model_ = std::make_unique<FlightModel>(options, map_);
}

void FlightLink::send(const feed::ControlRow& control, double host_value) {
    const auto value = control.convert(host_value);
    if (!value || !running_) return;
    // A value that was not accepted does not end the link on its own: the process must be gone as
    // well.
    if (!model_->set(control.property, *value) && !model_->running()) running_ = false;
}

void FlightLink::send_moved(VariableStore& variables) {
    // A map's constant is a default (the altimeter's setting): once the pilot has set it, it is his.
    for (const feed::MapRow& r : map_.rows) {
        if (!r.column.empty()) continue;
        const auto it = left_.find(r.variable);
        // Nothing takes a variable out of moved_, so one sighting is enough and left_ need not be
        // brought up to date here.
        if (it != left_.end() && it->second != bits_of(variables.raw(r.variable))) moved_.insert(r.variable);
    }
    // A control whose value is not what the link left there has been moved by the pilot.
    for (const feed::ControlRow& c : map_.controls) {
        if (c.variable == 0) continue;
        const auto it = left_.find(c.variable);
        // No entry means that no update has run yet and there is nothing to compare with. A
        // control left at 0.5 and now at 0.7 goes on to be sent.
        if (it == left_.end() || it->second == bits_of(variables.raw(c.variable))) continue;
        // Entered before the send, so the cockpit keeps the control even when the value does not
        // convert or the model has ended.
        moved_.insert(c.variable);
        send(c, variables.numeric(c.variable));
        // Without this the next look would send the same move again.
        it->second = bits_of(variables.raw(c.variable));
    }
}

void FlightLink::update(VariableStore& variables, const std::set<std::uint32_t>& held) {
    // Must come before the rows are written: they could overwrite a change the pilot has just
    // made, and it would never be seen.
    send_moved(variables);
    if (running_ && !model_->running()) running_ = false;
    std::set<std::uint32_t> keep = held;
    // The caller's held variables apply to this frame alone, whereas the moved ones are added on
    // every frame.
    keep.insert(moved_.begin(), moved_.end());
    udp_.update(variables, keep);
    for (const feed::ControlRow& c : map_.controls) {
        // Recorded after the rows are in: a control they set to 0.3 is remembered as 0.3 and not
        // mistaken for the pilot's move at the next look.
        if (c.variable != 0) left_[c.variable] = bits_of(variables.raw(c.variable));
    }
    for (const feed::MapRow& r : map_.rows) {
        if (r.column.empty()) left_[r.variable] = bits_of(variables.raw(r.variable));
    }
}

std::set<std::uint32_t> FlightLink::provides() const {
    std::set<std::uint32_t> out = map_.variables();
    for (const std::uint32_t v : moved_) out.erase(v);
    return out;
}

bool FlightLink::hand(std::string_view axis, double value) {
    const feed::ControlRow* c = map_.axis(axis);
    // The conversion is tried here too because send reports nothing back, and the caller must
    // learn that a value was not sent.
    if (!c || !running_ || !c->convert(value)) return false;
    send(*c, value);
    // Read again after the send, which may just have found the model gone.
    return running_;
}

std::string FlightLink::status() const {
    std::string s = "JSBSim: " + feed::describe(udp_.feed().status());
    if (!running_) s += " (the flight model has ended: " + (model_->ended_why().empty() ? std::string("no answer") : model_->ended_why()) + ")";
    return s;
}

}  // namespace host::flight
