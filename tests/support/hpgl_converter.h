// An independent reader of the program's HP-GL and SVG output: hp2xx for
// HP-GL, xmllint for SVG. Tests that use them skip when they are not installed.
#pragma once

#include <filesystem>
#include <string>

namespace dova::testing {

struct ConverterReport {
    int exit_status = -1;
    int ignored = -1;     // "HPGL command(s) ignored: N"
    int unexpected = -1;  // "Unexpected event(s): N"
    int read = -1;        // "HPGL commands read: N"
    std::string text;
};

bool hp2xx_installed();
// hp2xx turns `hpgl` into the SVG file `svg`; its report.
ConverterReport hp2xx_convert(const std::filesystem::path& hpgl, const std::filesystem::path& svg);

bool xmllint_installed();
// The number xmllint prints for an XPath expression over `file`, or -1 when
// the file is not well-formed XML (or the expression gives no number).
int xml_count(const std::filesystem::path& file, const std::string& xpath);

}  // namespace dova::testing
