#pragma once

// The bank compiler's parse and check: reads products.toml, the bank sources it
// names and their question files, checks every rule, and writes the C++ tables.
// The files come through `bank_files`, so that the same code runs on the disk (bankc)
// and on texts held in memory (the fuzz target).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bankc {

class bank_files {
  public:
    virtual ~bank_files() = default;
    // The whole file, or nullopt when it cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& file) const = 0;
    virtual bool is_file(const std::filesystem::path& file) const = 0;
};

class disk_files : public bank_files {
  public:
    std::optional<std::string> read(const std::filesystem::path& file) const override;
    bool is_file(const std::filesystem::path& file) const override;
};

struct compile_options {
    // The linter's faults stop the build; when false they are reported with the warnings.
    bool lint_faults_fail = true;
};

struct compile_result {
    // Every problem as "file:question N: reason" (the linter's: "file:line: question N:
    // reason"); the banks compile only without one.
    std::vector<std::string> problems;
    // The linter's warnings, and per source how often the key is the longest option.
    std::vector<std::string> warnings;
    std::vector<std::string> shares;
    // products.toml itself could not be parsed: its one problem is all there is to say.
    bool products_unreadable = false;
    std::string generated; // the C++ source, when there is no problem
    std::size_t bank_count = 0;
    std::size_t source_count = 0;
};

compile_result compile_banks(const std::filesystem::path& banks_dir, const std::filesystem::path& data_dir,
                             const bank_files& files, const compile_options& options = {});

} // namespace bankc
