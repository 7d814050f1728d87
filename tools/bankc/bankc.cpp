// Compiles the question banks under banks/ into static C++ tables.
//
//   bankc [--lint-faults-as-warnings] <banks folder> <data folder> <output .cpp>
//   bankc --lint [--lint-faults-as-warnings] <banks folder> <data folder>
//
// A bank that breaks a rule never builds: every problem is printed as
// "file:question N: reason" (the linter's as "file:line: question N: reason") and the
// compiler exits with status 1. `--lint` checks without writing anything and prints
// the linter's warnings and, per source, how often the key is the longest option;
// the build runs it every time. `--lint-faults-as-warnings` reports the linter's
// faults as warnings while banks are being brought up to them.

#include "bank_compiler.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool lint_only = false;
    bankc::compile_options options;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--lint") {
            lint_only = true;
        } else if (arg == "--lint-faults-as-warnings") {
            options.lint_faults_fail = false;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != (lint_only ? 2u : 3u)) {
        std::cerr << "usage: bankc [--lint-faults-as-warnings] <banks folder> <data folder> <output .cpp>\n"
                     "       bankc --lint [--lint-faults-as-warnings] <banks folder> <data folder>\n";
        return 2;
    }
    const bankc::compile_result result =
        bankc::compile_banks(paths[0], paths[1], bankc::disk_files(), options);
    if (lint_only) {
        for (const auto& w : result.warnings) {
            std::cerr << "warning: " << w << "\n";
        }
        for (const auto& s : result.shares) {
            std::cout << "bankc: " << s << "\n";
        }
    }
    if (!result.problems.empty()) {
        for (const auto& p : result.problems) {
            std::cerr << p << "\n";
        }
        if (!result.products_unreadable) {
            std::cerr << result.problems.size() << " problem(s); the banks were not compiled.\n";
        }
        return 1;
    }
    if (lint_only) {
        return 0;
    }

    // Written only when it changed, so that an unchanged bank rebuilds nothing.
    const fs::path output = paths[2];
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
