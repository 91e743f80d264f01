// dova_diskette_builder: builds the library diskette from disk/sources.
//
//   dova_diskette_builder --sources DIR [--output DIR] [--cpp FILE]
//
// --output writes every file of the diskette into DIR; --cpp writes the C++
// source that bundles them into the program.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "disk/builder/diskette.h"

namespace {

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the DOVA library diskette"};
    std::filesystem::path sources;
    std::filesystem::path output;
    std::filesystem::path cpp;
    app.add_option("--sources", sources, "folder with symbols/, help.txt and hershey/")->required();
    app.add_option("--output", output, "folder to write the diskette's files into");
    app.add_option("--cpp", cpp, "C++ source to generate");
    CLI11_PARSE(app, argc, argv);
    try {
        const auto files = dova::diskette::build_diskette(sources);
        if (!output.empty()) {
            std::filesystem::create_directories(output);
            for (const auto& file : files)
                write_file(output / file.name, file.bytes);
        }
        if (!cpp.empty()) {
            std::filesystem::create_directories(cpp.parent_path());
            write_file(cpp, dova::diskette::bundled_source(files));
        }
    } catch (const std::exception& e) {
        std::cerr << "dova_diskette_builder: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
