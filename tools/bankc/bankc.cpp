// Compiles the question banks under banks/ into static C++ tables.
//
//   bankc <banks folder> <data folder> <output .cpp>
//
// A bank that breaks a rule never builds: every problem is printed as
// "file:question N: reason" and the compiler exits with status 1.

#include "bank_compiler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: bankc <banks folder> <data folder> <output .cpp>\n";
        return 2;
    }
    const bankc::compile_result result = bankc::compile_banks(argv[1], argv[2], bankc::disk_files());
    if (!result.problems.empty()) {
        for (const auto& p : result.problems) {
            std::cerr << p << "\n";
        }
        if (!result.products_unreadable) {
            std::cerr << result.problems.size() << " problem(s); the banks were not compiled.\n";
        }
        return 1;
    }

    // Written only when it changed, so that an unchanged bank rebuilds nothing.
    const fs::path output = argv[3];
    if (output.has_parent_path()) {
        fs::create_directories(output.parent_path());
    }
    std::ifstream existing(output, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old != result.generated) {
        std::ofstream(output, std::ios::binary) << result.generated;
    }
    std::cout << "bankc: " << result.bank_count << " banks, " << result.source_count << " sources compiled\n";
    return 0;
}
