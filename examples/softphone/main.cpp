// A console softphone with simulated devices: the way to try the library without hardware.
#include <charconv>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include <telk/CallControlSdk.h>

#include "examples/host/DescribingListeners.h"
#include "examples/host/Reports.h"
#include "examples/softphone/Desk.h"

namespace telk::example {
namespace {

constexpr char kHelp[] = R"(Usage: example-softphone [options]

  --name NAME        the softphone's name (default: ExamplePhone)
  --sequenced        hear one request at a time from a button that makes two
  --telephony-page   never write calls to a headset
  --platform         create the platform interface first
  --log              write the library's log to standard error
  --help             show this text

Reads one command a line until the input ends:

  plug headset SERIAL | plug busylight SERIAL | unplug SERIAL
  press SERIAL offhook|onhook|flash|mute|redial|drop
  login | logout | incoming ID | outgoing ID | active ID | hold ID | end ID
  mute 0|1 | dnd 0|1 | presenting 0|1 | presence TEXT | im | info | device INSTANCE_ID | wait MS

Prints each listener call and each state that a device receives, led by the milliseconds since the start, and reacts
to nothing by itself.
)";

struct Options {
    std::string name = "ExamplePhone";
    // The factories share one signature, so an option only swaps this pointer. When both
    // --sequenced and --telephony-page are given, the later one wins.
    decltype(&sdk::CreateCallControlInstance) create = sdk::CreateCallControlInstance;
    bool platform = false;
    bool log = false;
    bool help = false;
};

Options ParseOptions(const std::vector<std::string>& words) {
    Options options;
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (*word == "--name") {
            // Steps onto the value, so the loop does not read it as an option: "--name --log"
            // names the softphone "--log" and leaves logging off.
            if (++word == words.end()) {
                throw std::invalid_argument("--name takes a name");
            }
            options.name = *word;
        } else if (*word == "--sequenced") {
            options.create = sdk::CreateCallControlInterfaceWithSequenceHeadsetEvents;
        } else if (*word == "--telephony-page") {
            options.create = sdk::CreateTelephonyPageCallControlInterface;
        } else if (*word == "--platform") {
            options.platform = true;
        } else if (*word == "--log") {
            options.log = true;
        } else if (*word == "--help") {
            // Parsing goes on, so an unknown option after --help still throws.
            options.help = true;
        } else {
            throw std::invalid_argument("unknown option '" + *word + "'; try --help");
        }
    }
    return options;
}

class Logger final : public sdk::ILogger {
public:
    Logger(Console& console, bool enabled) : m_console(console), m_enabled(enabled) {}

    void WriteLog(sdk::LogLevel level, const std::string& message) override {
        // Without --log the messages are dropped here, and the library still gets a valid logger.
        if (m_enabled) {
            m_console.PrintToError(Describe(level) + ": " + message);
        }
    }

private:
    Console& m_console;
    const bool m_enabled;
};

// Completes either describing listener by overriding its Heard(). The word in front of each line
// tells the two listeners apart in the shared output.
template <typename Listener>
class Printing final : public Listener {
public:
    Printing(Console& console, const char* who) : m_console(console), m_who(who) {}

private:
    void Heard(const std::string& line) override { m_console.Print(m_who + ' ' + line); }

    Console& m_console;
    // A std::string rather than a pointer, so that adding ' ' joins text instead of moving the
    // pointer.
    const std::string m_who;
};

// Accepts plain decimal digits that fit an unsigned. "12x" stops before the end, "-5" and an empty
// text do not parse, and a number that is too large sets an error code; all of them throw.
std::chrono::milliseconds ParseDuration(const std::string& text) {
    unsigned count = 0;
    const auto* const end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, count);
    if (parsed.ec != std::errc() || parsed.ptr != end) {
        throw std::invalid_argument("'" + text + "' is no number of milliseconds");
    }
    return std::chrono::milliseconds(count);
}

// Runs one trimmed line. Commands for the desk and "wait" are matched first, and what is left goes
// to TryReport(). An empty line does nothing; a bad one throws std::invalid_argument, which Run()
// prints.
void Execute(const std::string& line, Desk& desk, sdk::ISoftphoneEventHandler& softphone) {
    std::istringstream stream(line);
    const std::vector<std::string> words{std::istream_iterator<std::string>(stream), {}};
    if (words.empty()) {
        return;
    }
    // Answers whether the line is this command, and throws if it is but has the wrong number of
    // arguments. For "plug headset" there are 2 words where 2 + 1 are needed, so it throws instead
    // of falling through to "unknown command".
    const auto is = [&](const char* command, size_t arguments, const char* usage) {
        if (words[0] == command && words.size() != arguments + 1) {
            throw std::invalid_argument("'" + words[0] + "' takes " + usage);
        }
        return words[0] == command;
    };

    if (is("plug", 2, "headset or busylight, and a serial number")) {
        desk.Plug(words[1], words[2]);
    } else if (is("unplug", 1, "a serial number")) {
        desk.Unplug(words[1]);
    } else if (is("press", 2, "a serial number and a button")) {
        desk.Press(words[1], words[2]);
    } else if (is("wait", 1, "a number of milliseconds")) {
        // Holds up only the thread that reads commands; listener calls from other threads are
        // still printed meanwhile.
        std::this_thread::sleep_for(ParseDuration(words[1]));
    } else if (!TryReport(softphone, line)) {
        // TryReport() gets the whole line, not the words, so that a presence text keeps its inner
        // blanks. It splits at the first blank, which is why the line must come without leading
        // ones.
        throw std::invalid_argument("unknown command '" + words[0] + "'; try --help");
    }
}

// Removes blanks at both ends, including the '\r' that getline() leaves from a line ending in
// "\r\n". For "  im \r" the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2 characters
// remain. A line of blanks alone gives an empty string.
std::string Trim(const std::string& line) {
    constexpr char kBlanks[] = " \t\r";
    const auto first = line.find_first_not_of(kBlanks);
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

void Run(const Options& options) {
    Console console;
    Desk desk(console);
    Logger logger(console, options.log);
    Printing<DescribingListener> listener(console, "softphone");
    Printing<DescribingPlatformListener> platformListener(console, "platform");

    // Declared last, so that they go before everything that they use.
    const std::unique_ptr<sdk::IPlatformInterface> platform(
        options.platform ? sdk::CreatePlatformInterface(logger, platformListener, false) : nullptr);
    const auto callControl = options.create({options.name, "Example", "1.0"}, listener, logger, options.log);
    const auto softphone = callControl->GetSoftphoneEventHandler();
    // The exception leaves Run() before a command is read, and main() turns it into exit code 2.
    if (!softphone) {
        throw std::runtime_error("the companion application cannot be reached");
    }

    // A mistyped command is printed and the loop goes on; an exception of another type ends the
    // program. At the end of the input the locals are destroyed in reverse order, so the library's
    // objects go while the listeners, the logger and the console still exist.
    for (std::string line; std::getline(std::cin, line);) {
        try {
            Execute(Trim(line), desk, *softphone);
        } catch (const std::invalid_argument& error) {
            console.PrintToError(std::string("error: ") + error.what());
        }
    }
}

}  // namespace
}  // namespace telk::example

int main(int argc, char** argv) {
    using namespace telk::example;
    try {
        // Otherwise reading a command flushes the output, behind the back of the threads that print.
        std::cin.tie(nullptr);
        // Skips argv[0], the program's name.
        const auto options = ParseOptions({argv + 1, argv + argc});
        if (options.help) {
            std::cout << kHelp;
        } else {
            Run(options);
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "example-softphone: " << error.what() << '\n';
        // Reached by a bad option as well as by a failed start; --help and the end of the input
        // return 0.
        return 2;
    }
}
