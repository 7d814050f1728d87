// The bank compiler's parse and check on TOML texts held in memory. The input is
// up to three texts separated by lines "#---": products.toml, the bank.toml of every
// source, and every question file; a text that is not given is a sound one. Data
// files exist unless their name begins with "missing". No crash, no hang; a bank
// set either compiles to tables or is refused with at least one problem.

#include "fuzz_check.h"

#include "bank_compiler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

const char* const sound_products = R"(data_word = "zeltodata"
multi_exam_part_number = "9900"
[[bank]]
id = "one"
sources = ["src"]
part_number = "1234"
[[selection]]
part_number = "1234"
bank = "one"
[exam_options]
banks = ["one", "one", "one"]
captions = ["a", "b", "c"]
)";

const char* const sound_bank = R"([exam]
title = "T"
release = "1.00"
[[category]]
name = "C"
file = "questions.toml"
)";

const char* const sound_questions = R"([[question]]
style = "single_answer"
stem = "First?"
answers = ["A", "B"]
correct = [1]
explanation = "Because."
)";

const char* const device_keys = "hostname\nint_<if>_ip\n<if>_ip\n";

class memory_files : public bankc::bank_files {
  public:
    explicit memory_files(std::array<std::string, 3> texts) : texts_(std::move(texts)) {}

    std::optional<std::string> read(const fs::path& file) const override {
        const std::string name = file.filename().string();
        if (name == "products.toml") {
            return texts_[0];
        }
        if (name == "bank.toml") {
            return texts_[1];
        }
        if (name == "device_sim_keys.txt") {
            return std::string(device_keys);
        }
        if (file.extension() == ".toml") {
            return texts_[2];
        }
        return std::nullopt;
    }
    bool is_file(const fs::path& file) const override {
        const std::string name = file.filename().string();
        return !name.empty() && name.rfind("missing", 0) != 0;
    }

  private:
    std::array<std::string, 3> texts_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::string, 3> texts = {sound_products, sound_bank, sound_questions};
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view separator = "\n#---\n";
    for (std::size_t part = 0; part < texts.size() && !input.empty(); ++part) {
        const std::size_t end = input.find(separator);
        texts[part] = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + separator.size());
    }
    const bankc::compile_result result = bankc::compile_banks("banks", "data", memory_files(texts));
    fuzz_check(result.problems.empty() != result.generated.empty(),
               "either tables or at least one problem, never both or neither");
    return 0;
}
