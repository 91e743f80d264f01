/*
 * Runs hp2xx and xmllint through the shell and reads back what they print. run captures a
 * command's output through popen, hp2xx_convert pulls three counts out of hp2xx's text with
 * count_after, and xml_count turns xmllint's XPath answer into a number. Any count or result that
 * cannot be found or read comes back as -1. Paths and expressions are wrapped in single quotes by
 * quoted before they reach the shell.
 */
#include "tests/support/hpgl_converter.h"

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <regex>

namespace dova::testing {

namespace {

struct Output {
    int exit_status = -1;
    std::string text;
};

// exit_status stays -1 when popen fails or the command does not exit normally; the text is
// gathered in chunks of at most 511 characters, since fgets keeps one byte for the terminator.
Output run(const std::string& command) {
    Output output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output.text += buffer.data();
    const int raw = ::pclose(pipe);
    output.exit_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

int count_after(const std::string& text, const std::string& label) {
    std::smatch match;
    // The label is itself a regex, so callers escape its parentheses; "HPGL commands read: 42"
    // gives 42, and a label that never appears gives -1.
    if (!std::regex_search(text, match, std::regex(label + R"(:\s*(\d+))"))) return -1;
    return std::stoi(match[1]);
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

bool hp2xx_installed() {
    return std::system("command -v hp2xx > /dev/null 2>&1") == 0;
}

ConverterReport hp2xx_convert(const std::filesystem::path& hpgl, const std::filesystem::path& svg) {
    // 2>&1 folds hp2xx's error stream into the captured text, so counts it prints there can be
    // found too.
    const Output output =
        run("hp2xx -m svg -f " + quoted(svg.string()) + " " + quoted(hpgl.string()) + " 2>&1");
    ConverterReport report;
    report.exit_status = output.exit_status;
    report.text = output.text;
    report.ignored = count_after(report.text, R"(HPGL command\(s\) ignored)");
    report.unexpected = count_after(report.text, R"(Unexpected event\(s\))");
    report.read = count_after(report.text, "HPGL commands read");
    return report;
}

bool xmllint_installed() {
    return std::system("command -v xmllint > /dev/null 2>&1") == 0;
}

int xml_count(const std::filesystem::path& file, const std::string& xpath) {
    const Output output =
        run("xmllint --xpath " + quoted(xpath) + " " + quoted(file.string()) + " 2>/dev/null");
    // xmllint exits nonzero on a file that is not well-formed, which becomes -1 here.
    if (output.exit_status != 0) return -1;
    try {
        // stoi reads the leading number of the output, so "3" gives 3; output that starts with no
        // number throws and is caught below.
        return std::stoi(output.text);
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace dova::testing
