// The bank compiler's parse and check (see bank_compiler.h).

#include "bank_compiler.h"
#include "bank_linter.h"
#include "linux_lab_answers.h"
#include "question_order.h"
#include "quiz/simulator_marker_table.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using bankc::question;
using bankc::source;

struct bank {
    std::string id;
    std::vector<std::string> sources;
    std::optional<std::string> part_number;
    std::optional<std::string> title, test_name, description, release, author_contact;
};

// The problems of the run in progress (one compile at a time).
std::vector<std::string>* problems = nullptr;

void problem(const std::string& where, const std::string& reason) {
    problems->push_back(where + ": " + reason);
}

// "file:line: description" of a file that is no valid TOML.
void parse_problem(const fs::path& file, const toml::parse_error& e) {
    problem(file.string() + ":" + std::to_string(e.source().begin.line), std::string(e.description()));
}

// toml::parse_file on the bank files: the same results and the same error texts.
toml::table parse_toml_file(const bankc::bank_files& files, const fs::path& file) {
    const std::optional<std::string> text = files.read(file);
    if (!text) {
        throw toml::parse_error("File could not be opened for reading", toml::source_position{},
                                std::make_shared<const std::string>(file.string()));
    }
    return toml::parse(*text, file.string());
}

// Multi-line texts are stored with CR LF between their lines; a final line end is dropped.
std::string normalise_lines(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            continue;
        }
        if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "\r\n") == 0) {
        out.erase(out.size() - 2);
    }
    return out;
}

// A name that stays inside the folder it is joined to.
bool plain_name(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string text_of(const toml::table& t, const char* key) {
    if (auto v = t[key].value<std::string>()) {
        return normalise_lines(*v);
    }
    return "";
}

std::optional<std::string> optional_text(const toml::table& t, const char* key) {
    if (auto v = t[key].value<std::string>()) {
        return normalise_lines(*v);
    }
    return std::nullopt;
}

std::vector<std::string> texts_of(const toml::table& t, const char* key, const std::string& where, bool& ok) {
    std::vector<std::string> out;
    const toml::node* node = t.get(key);
    if (!node) {
        return out;
    }
    const toml::array* array = node->as_array();
    if (!array) {
        problem(where, std::string("\"") + key + "\" must be a list of texts");
        ok = false;
        return out;
    }
    for (const auto& item : *array) {
        if (auto s = item.value<std::string>()) {
            out.push_back(normalise_lines(*s));
        } else {
            problem(where, std::string("\"") + key + "\" must hold texts only");
            ok = false;
        }
    }
    return out;
}

std::vector<std::regex> load_device_keys(const bankc::bank_files& files, const fs::path& file) {
    std::vector<std::regex> patterns;
    std::istringstream in(files.read(file).value_or(std::string()));
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string pattern;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, 4, "<if>") == 0) {
                pattern += "[a-z]+[0-9]+(_[0-9]+)*";
                i += 3;
            } else if (line.compare(i, 3, "<n>") == 0) {
                pattern += "[0-9]+";
                i += 2;
            } else if (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_') {
                pattern += line[i];
            } else {
                pattern += std::string("\\") + line[i];
            }
        }
        patterns.emplace_back("^" + pattern + "$");
    }
    return patterns;
}

// The key of a device-simulator answer slot, or nullopt when the slot is in neither form.
std::optional<std::string> device_key(const std::string& slot) {
    if (slot.find(']') != std::string::npos) {
        if (slot.empty() || slot[0] != '[') {
            return std::nullopt;
        }
        return slot.substr(1, slot.find(']') - 1);
    }
    const std::string t = trim(slot);
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
        return std::nullopt;
    }
    return t.substr(0, eq);
}

struct checker {
    const bankc::bank_files& files;
    fs::path banks_dir, data_dir, data_word_dir;
    std::vector<std::regex> device_keys;
    std::map<std::string, std::string> stems; // stem -> where first seen

    bool data_file_exists(const fs::path& p) const { return files.is_file(p); }

    void check_attachment(const std::string& name, const char* what, const std::string& where) const {
        if (name.empty()) {
            return;
        }
        if (!plain_name(name)) {
            problem(where, std::string(what) + " \"" + name + "\" must be a plain file name");
        } else if (!data_file_exists(data_word_dir / name)) {
            problem(where, std::string(what) + " file \"" + name + "\" is not in " + data_word_dir.string());
        }
    }

    // A Linux lab is graded like a device question (the device marker); its lab slot
    // names the lab file with its ending, which starts the lab program.
    void check_linux_lab(const toml::table& t, question& q, const std::vector<int>& correct,
                         const std::string& where) const {
        q.diagrams[0] = zelto::simulator_marker_of(zelto::simulator_kind::device_simulator);
        const std::string lab = text_of(t, "lab");
        std::string lab_text;
        if (lab.empty() || !plain_name(lab)) {
            problem(where, "a Linux lab names its lab file with a plain name in \"lab\"");
        } else if (!data_file_exists(data_word_dir / "labs" / (lab + ".linux"))) {
            problem(where, "lab file \"labs/" + lab + ".linux\" is not in the data folder");
        } else {
            lab_text = files.read(data_word_dir / "labs" / (lab + ".linux")).value_or(std::string());
        }
        q.exhibits[1] = lab + ".linux";
        for (const std::string& reason : bankc::linux_lab_answer_problems(q.answers, q.clue, lab_text)) {
            problem(where, reason);
        }
        if (!correct.empty()) {
            problem(where, "a Linux lab has no correct flags");
        }
    }

    question read_question(const toml::table& t, int category, const std::string& where) {
        static const std::set<std::string> known_keys = {"style",       "stem",       "answers",   "correct",
                                                         "explanation", "reference",  "clue",      "diagrams",
                                                         "exhibits",    "tutor_clip", "simulator", "lab"};
        for (const auto& [key, value] : t) {
            if (!known_keys.count(std::string(key.str()))) {
                problem(where, "unknown field \"" + std::string(key.str()) + "\"");
            }
        }
        question q;
        bool ok = true;
        q.category = category;
        q.simulator = text_of(t, "simulator");
        q.question = text_of(t, "stem");
        q.explanation = text_of(t, "explanation");
        q.clue = text_of(t, "clue");
        q.reference = text_of(t, "reference");
        q.tutor_clip = text_of(t, "tutor_clip");
        q.answers = texts_of(t, "answers", where, ok);
        const auto diagrams = texts_of(t, "diagrams", where, ok);
        const auto exhibits = texts_of(t, "exhibits", where, ok);
        const std::string& simulator = q.simulator;
        std::string style = text_of(t, "style");

        if (trim(q.question).empty()) {
            problem(where, "the stem is empty");
        } else if (auto seen = stems.find(q.question); seen != stems.end()) {
            problem(where, "duplicate stem (first at " + seen->second + ")");
        } else {
            stems.emplace(q.question, where);
        }
        if (trim(q.explanation).empty()) {
            problem(where, "the explanation is empty");
        }
        if (q.answers.size() > 6) {
            problem(where, "too many answers (" + std::to_string(q.answers.size()) + "; at most 6)");
            q.answers.resize(6);
        }
        if (diagrams.size() > 3 || exhibits.size() > 3) {
            problem(where, "at most 3 diagrams and 3 exhibits");
        }
        for (std::size_t i = 0; i < diagrams.size() && i < 3; ++i) {
            q.diagrams[i] = diagrams[i];
            check_attachment(diagrams[i], "diagram", where);
        }
        for (std::size_t i = 0; i < exhibits.size() && i < 3; ++i) {
            q.exhibits[i] = exhibits[i];
            check_attachment(exhibits[i], "exhibit", where);
        }

        std::vector<int> correct;
        if (const toml::node* node = t.get("correct")) {
            if (const toml::array* array = node->as_array()) {
                for (const auto& item : *array) {
                    const auto n = item.value<int64_t>();
                    if (!n || *n < 1 || *n > 6) {
                        problem(where, "a correct slot must be a number from 1 to 6");
                    } else if (static_cast<std::size_t>(*n) > q.answers.size() ||
                               trim(q.answers[*n - 1]).empty()) {
                        problem(where, "correct slot " + std::to_string(*n) + " names no answer");
                    } else {
                        correct.push_back(static_cast<int>(*n));
                    }
                }
            } else {
                problem(where, "\"correct\" must be a list of slot numbers");
            }
        }

        if (!simulator.empty()) {
            q.answer_style = style.empty() ? "single_answer" : style;
            if (simulator == "device") {
                q.diagrams[0] = zelto::simulator_marker_of(zelto::simulator_kind::device_simulator);
                const std::string lab = text_of(t, "lab");
                if (!lab.empty()) {
                    if (!plain_name(lab)) {
                        problem(where, "lab \"" + lab + "\" must be a plain name");
                    } else if (!data_file_exists(data_word_dir / "labs" / (lab + ".lab"))) {
                        problem(where, "lab file \"labs/" + lab + ".lab\" is not in the data folder");
                    }
                    q.exhibits[1] = lab;
                }
                bool any_key = false;
                for (const auto& slot : q.answers) {
                    if (slot.empty()) {
                        continue;
                    }
                    const auto key = device_key(slot);
                    if (!key) {
                        problem(where, "device-simulator key \"" + slot +
                                           "\" is in neither bracket nor equals form");
                        continue;
                    }
                    any_key = true;
                    const std::string value =
                        trim(slot.substr(slot.find(slot.find(']') != std::string::npos ? ']' : '=') + 1));
                    if (value.size() > 59) {
                        problem(where, "device-simulator value of \"" + *key +
                                           "\" is longer than the 59 characters the grader reads");
                    }
                    // A combined key ("g0_0_ip+g0_0_mask") is known when each of its parts is.
                    bool known = true;
                    std::istringstream parts(*key);
                    std::string part;
                    while (std::getline(parts, part, '+')) {
                        known = known &&
                                std::any_of(device_keys.begin(), device_keys.end(),
                                            [&](const std::regex& p) { return std::regex_match(part, p); });
                    }
                    known = known && !key->empty() && key->back() != '+';
                    if (!known) {
                        problem(where, "device-simulator key \"" + *key + "\" is not in device_sim_keys.txt");
                    }
                }
                if (!any_key) {
                    problem(where, "a device-simulator question needs at least one answer key");
                }
                if (!correct.empty()) {
                    problem(where, "a device-simulator question has no correct flags");
                }
            } else if (simulator == "linux") {
                check_linux_lab(t, q, correct, where);
            } else if (simulator == "dragdrop") {
                q.diagrams[0] = zelto::simulator_marker_of(zelto::simulator_kind::drag_and_drop);
                if (q.answers.size() != 1 ||
                    q.answers[0].find_first_not_of("0123456789") != std::string::npos ||
                    q.answers[0].empty()) {
                    problem(where,
                            "a drag-and-drop question names its exercise number in answer slot 1 only");
                } else if (!data_file_exists(data_word_dir / "dnd" / (q.answers[0] + ".dnd"))) {
                    problem(where,
                            "exercise file \"dnd/" + q.answers[0] + ".dnd\" is not in the data folder");
                }
            } else if (simulator == "dialog") {
                q.diagrams[0] = zelto::simulator_marker_of(zelto::simulator_kind::dialog_simulator);
                if (q.answers.size() != 1 || q.answers[0].empty() ||
                    q.answers[0].find('/') != std::string::npos) {
                    problem(where, "a dialog simulation names its file in answer slot 1 only");
                } else if (!data_file_exists(data_dir / "Sims" / q.answers[0])) {
                    problem(where, "simulation file \"Sims/" + q.answers[0] + "\" does not exist");
                }
                q.correct[0] = 1;
            } else {
                problem(where, "unknown simulator \"" + simulator + "\"");
            }
            return q;
        }

        static const std::set<std::string> styles = {"single_answer", "multi_answer", "fill_in_the_blank",
                                                     "no_reorder"};
        if (!styles.count(style)) {
            problem(where, "unknown style \"" + style + "\"");
        }
        q.answer_style = style;
        if (q.answers.empty()) {
            problem(where, "a question needs at least one answer");
        }
        if (style == "fill_in_the_blank") {
            q.correct[0] = 1;
        } else {
            if (correct.empty()) {
                problem(where, "a choice question needs a correct flag");
            }
            for (int c : correct) {
                q.correct[c - 1] = 1;
            }
        }
        if (!ok) {
            problem(where, "malformed field");
        }
        return q;
    }

    std::optional<source> read_source(const std::string& name) {
        source src;
        src.name = name;
        if (name.empty() || !plain_name(name)) {
            problem((banks_dir / "products.toml").string(),
                    "source \"" + name + "\" must be the plain name of a folder beside products.toml");
            return std::nullopt;
        }
        const fs::path folder = banks_dir / name;
        const fs::path bank_file = folder / "bank.toml";
        toml::table root;
        try {
            root = parse_toml_file(files, bank_file);
        } catch (const toml::parse_error& e) {
            problem(bank_file.string(), std::string("cannot be read: ") + std::string(e.description()));
            return std::nullopt;
        }
        const toml::table* exam = root["exam"].as_table();
        if (!exam) {
            problem(bank_file.string(), "has no [exam] table");
            return std::nullopt;
        }
        src.title = text_of(*exam, "title");
        src.test_name = text_of(*exam, "name");
        if (src.test_name.empty()) {
            src.test_name = src.title;
        }
        src.description = text_of(*exam, "description");
        src.release = text_of(*exam, "release");
        src.author_contact = text_of(*exam, "author_contact");
        if (const toml::node* pass = exam->get("pass_percent")) {
            const std::optional<std::int64_t> value = pass->value_exact<std::int64_t>();
            if (value && *value >= 1 && *value <= 100) {
                src.pass_percent = static_cast<int>(*value);
            } else {
                problem(bank_file.string(), "pass_percent must be a whole number from 1 to 100");
            }
        }
        if (!std::regex_match(src.release, std::regex("^[0-9]+\\.[0-9][0-9]$"))) {
            problem(bank_file.string(), "release must have the form n.nn");
        }
        const toml::array* categories = root["category"].as_array();
        if (!categories || categories->empty()) {
            problem(bank_file.string(), "names no [[category]]");
            return std::nullopt;
        }
        int number = 0;
        for (const auto& node : *categories) {
            const toml::table* category = node.as_table();
            ++number;
            if (!category) {
                continue;
            }
            src.categories.push_back(text_of(*category, "name"));
            const std::string file_name = text_of(*category, "file");
            if (!plain_name(file_name)) {
                problem(bank_file.string(), "category file \"" + file_name + "\" must be a plain file name");
                continue;
            }
            const fs::path file = folder / file_name;
            toml::table questions_file;
            if (!files.is_file(file)) {
                problem(file.string(), "is missing");
                continue;
            }
            try {
                questions_file = parse_toml_file(files, file);
            } catch (const toml::parse_error& e) {
                parse_problem(file, e);
                continue;
            }
            const toml::array* list = questions_file["question"].as_array();
            if (!list) {
                problem(file.string(), "holds no [[question]]");
                continue;
            }
            int n = 0;
            for (const auto& q : *list) {
                ++n;
                const std::string where = file.string() + ":question " + std::to_string(n);
                if (const toml::table* table = q.as_table()) {
                    src.questions.push_back(read_question(*table, number, where));
                    src.questions.back().file = file.string();
                    src.questions.back().line = static_cast<int>(table->source().begin.line);
                    src.questions.back().number = n;
                }
            }
        }
        if (src.categories.size() > 50) {
            problem(bank_file.string(), "more than 50 categories");
        }
        return src;
    }
};

std::string literal(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

std::string optional_literal(const std::optional<std::string>& s) {
    return s ? literal(*s) : "nullptr";
}

// The question's stable identity: FNV-1a (64 bits) over its style, stem and answer
// texts in sorted order, as 16 hex digits. Moving the question within its source or
// reordering its answers keeps the key; changing what it asks gives a new one.
std::string content_key(const question& q) {
    std::vector<std::string> answers;
    for (const auto& a : q.answers) {
        if (!a.empty()) {
            answers.push_back(a);
        }
    }
    std::sort(answers.begin(), answers.end());
    std::uint64_t hash = 14695981039346656037ULL;
    const auto feed = [&hash](const std::string& text) {
        for (unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ULL;
        }
        hash = (hash ^ 0x1fU) * 1099511628211ULL; // field separator
    };
    feed(q.answer_style);
    feed(q.question);
    for (const auto& a : answers) {
        feed(a);
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}

// The bank's table of written places: for each slot, the place of its question in the
// bank's sources as written (from 1), in the spread order of question_order.h. A bank of
// several sources spreads the categories of all of them.
bool write_written_places(std::ostringstream& out, std::size_t bank_number, const bank& b,
                          const std::map<std::string, source>& sources) {
    std::vector<int> categories;
    int category_offset = 0;
    for (const auto& name : b.sources) {
        const source& src = sources.at(name);
        for (const question& q : src.questions) {
            categories.push_back(category_offset + q.category);
        }
        category_offset += static_cast<int>(src.categories.size());
    }
    const std::optional<std::vector<int>> order = bankc::spread_order(categories);
    if (!order) {
        return false;
    }
    if (order->empty()) { // no array of no elements
        out << "const std::int16_t* const bank_" << bank_number << "_written_places = nullptr;\n";
        return true;
    }
    out << "const std::int16_t bank_" << bank_number << "_written_places[] = {";
    for (std::size_t k = 0; k < order->size(); ++k) {
        out << ((*order)[k] + 1) << (k % 20 == 19 ? ",\n" : ", ");
    }
    out << "};\n";
    return true;
}

// The linter's findings on sources that compiled; the products it compares are the
// banks made of several sources.
void lint(const std::vector<bank>& banks, const std::map<std::string, source>& sources,
          const std::vector<std::string>& source_order, const bankc::compile_options& options,
          bankc::compile_result& result) {
    std::vector<const source*> all;
    for (const auto& name : source_order) {
        all.push_back(&sources.at(name));
    }
    std::vector<std::vector<const source*>> products;
    for (const bank& b : banks) {
        if (b.sources.size() > 1) {
            products.emplace_back();
            for (const auto& name : b.sources) {
                products.back().push_back(&sources.at(name));
            }
        }
    }
    bankc::lint_report report = bankc::lint_banks(all, products);
    auto& faults_go_to = options.lint_faults_fail ? result.problems : result.warnings;
    faults_go_to.insert(faults_go_to.end(), report.faults.begin(), report.faults.end());
    result.warnings.insert(result.warnings.end(), report.warnings.begin(), report.warnings.end());
    result.shares = std::move(report.shares);
}

} // namespace

namespace bankc {

std::optional<std::string> disk_files::read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool disk_files::is_file(const fs::path& file) const {
    return fs::is_regular_file(file);
}

compile_result compile_banks(const fs::path& banks_dir, const fs::path& data_dir, const bank_files& files,
                             const compile_options& options) {
    compile_result result;
    problems = &result.problems;
    checker check{files, banks_dir, data_dir, {}, {}, {}};
    const fs::path products_file = check.banks_dir / "products.toml";

    toml::table products;
    try {
        products = parse_toml_file(files, products_file);
    } catch (const toml::parse_error& e) {
        parse_problem(products_file, e);
        result.products_unreadable = true;
        return result;
    }
    const std::string data_word = products["data_word"].value_or(std::string());
    const std::string multi_part = products["multi_exam_part_number"].value_or(std::string());
    if (data_word.empty() || !std::regex_match(data_word, std::regex("^[a-z0-9_]+$"))) {
        problem(products_file.string(), "data_word must be one lower-case word");
    }
    check.data_word_dir = check.data_dir / data_word;
    check.device_keys = load_device_keys(files, check.banks_dir / "device_sim_keys.txt");

    std::vector<bank> banks;
    std::map<std::string, source> sources;
    std::vector<std::string> source_order;
    if (const toml::array* list = products["bank"].as_array()) {
        for (const auto& node : *list) {
            const toml::table* t = node.as_table();
            if (!t) {
                continue;
            }
            bank b;
            b.id = text_of(*t, "id");
            b.part_number = optional_text(*t, "part_number");
            b.title = optional_text(*t, "title");
            b.test_name = optional_text(*t, "name");
            b.description = optional_text(*t, "description");
            b.release = optional_text(*t, "release");
            b.author_contact = optional_text(*t, "author_contact");
            bool ok = true;
            b.sources = texts_of(*t, "sources", products_file.string() + ":bank " + b.id, ok);
            if (b.sources.empty()) {
                problem(products_file.string() + ":bank " + b.id, "a bank needs at least one source");
            }
            if (b.part_number && !std::regex_match(*b.part_number, std::regex("^[0-9]{4,6}$"))) {
                problem(products_file.string() + ":bank " + b.id, "a part number is four to six digits");
            }
            for (const auto& s : b.sources) {
                if (!sources.count(s)) {
                    if (auto src = check.read_source(s)) {
                        sources.emplace(s, std::move(*src));
                        source_order.push_back(s);
                    }
                }
            }
            banks.push_back(std::move(b));
        }
    }

    std::map<std::string, std::size_t> bank_index;
    for (std::size_t i = 0; i < banks.size(); ++i) {
        bank_index[banks[i].id] = i;
        std::size_t total = 0;
        for (const auto& s : banks[i].sources) {
            if (sources.count(s)) {
                total += sources.at(s).questions.size();
            }
        }
        if (total > 900) {
            problem(products_file.string() + ":bank " + banks[i].id, "more than 900 questions");
        }
    }
    std::vector<std::pair<std::string, std::string>> selection;
    if (const toml::array* list = products["selection"].as_array()) {
        for (const auto& node : *list) {
            if (const toml::table* t = node.as_table()) {
                selection.emplace_back(text_of(*t, "part_number"), text_of(*t, "bank"));
                if (!bank_index.count(selection.back().second)) {
                    problem(products_file.string(),
                            "selection names an unknown bank " + selection.back().second);
                }
            }
        }
    }
    bool ok = true;
    const auto option_banks =
        products["exam_options"].as_table()
            ? texts_of(*products["exam_options"].as_table(), "banks", "exam_options", ok)
            : std::vector<std::string>{};
    const auto option_captions =
        products["exam_options"].as_table()
            ? texts_of(*products["exam_options"].as_table(), "captions", "exam_options", ok)
            : std::vector<std::string>{};
    if (option_banks.size() != 3 || option_captions.size() != 3) {
        problem(products_file.string(), "[exam_options] needs three banks and three captions");
    }
    for (const auto& id : option_banks) {
        if (!bank_index.count(id)) {
            problem(products_file.string(), "exam option names an unknown bank " + id);
        }
    }

    if (!result.problems.empty()) {
        return result;
    }
    lint(banks, sources, source_order, options, result);
    if (!result.problems.empty()) {
        return result;
    }

    std::ostringstream out;
    out << "// Generated by tools/bankc from banks/. Do not edit.\n";
    out << "#include \"content/compiled_bank.h\"\n\nnamespace zelto {\nnamespace {\n";
    std::map<std::string, std::size_t> source_number;
    for (std::size_t i = 0; i < source_order.size(); ++i) {
        const source& src = sources.at(source_order[i]);
        source_number[src.name] = i;
        out << "const char* const source_" << i << "_categories[] = {";
        for (const auto& c : src.categories) {
            out << literal(c) << ", ";
        }
        out << "};\n";
        out << "const compiled_question source_" << i << "_questions[] = {\n";
        for (const question& q : src.questions) {
            out << "{" << literal(q.question) << ",\n " << literal(q.explanation) << ",\n " << literal(q.clue)
                << ", " << literal(q.answer_style) << ", " << literal(q.reference) << ",\n {";
            for (int a = 0; a < 6; ++a) {
                out << literal(a < static_cast<int>(q.answers.size()) ? q.answers[a] : "") << ", ";
            }
            out << "},\n {";
            for (int a = 0; a < 6; ++a) {
                out << q.correct[a] << ", ";
            }
            out << "}, " << q.category << ", {";
            for (const auto& d : q.diagrams) {
                out << literal(d) << ", ";
            }
            out << "}, {";
            for (const auto& e : q.exhibits) {
                out << literal(e) << ", ";
            }
            out << "}, " << literal(q.tutor_clip) << ", " << literal(content_key(q)) << "},\n";
        }
        out << "};\n";
        out << "const compiled_source source_" << i << " = {source_" << i << "_categories, "
            << src.categories.size() << ", source_" << i << "_questions, " << src.questions.size()
            << "};\n\n";
    }
    for (std::size_t i = 0; i < banks.size(); ++i) {
        const bank& b = banks[i];
        const source& first = sources.at(b.sources.front());
        if (!write_written_places(out, i, b, sources)) {
            problem(products_file.string() + ":bank " + b.id,
                    "no order found that spreads its categories over the quizzes in proportion");
            return result;
        }
        std::size_t total = 0;
        int pass_percent = 0; // a bank of several sources passes at the strictest mark
        out << "const compiled_source* const bank_" << i << "_sources[] = {";
        for (const auto& s : b.sources) {
            out << "&source_" << source_number.at(s) << ", ";
            total += sources.at(s).questions.size();
            pass_percent = std::max(pass_percent, sources.at(s).pass_percent);
        }
        out << "};\n";
        out << "const compiled_bank bank_" << i << " = {" << literal(b.id) << ", "
            << literal(b.author_contact.value_or(first.author_contact)) << ", "
            << literal(b.description.value_or(first.description)) << ", " << optional_literal(b.part_number)
            << ", " << literal(b.title.value_or(first.title)) << ", "
            << literal(b.release.value_or(first.release)) << ", "
            << literal(b.test_name.value_or(b.title.value_or(first.test_name))) << ", bank_" << i
            << "_sources, " << b.sources.size() << ", " << literal(std::to_string(total)) << ", "
            << pass_percent << ", bank_" << i << "_written_places};\n";
    }
    out << "} // namespace\n\nnamespace compiled {\nconst compiled_bank* const banks[] = {";
    for (std::size_t i = 0; i < banks.size(); ++i) {
        out << "&bank_" << i << ", ";
    }
    out << "};\nconst int bank_count = " << banks.size() << ";\n";
    out << "const selection_row selection_table[] = {";
    for (const auto& [part, id] : selection) {
        out << "{" << literal(part) << ", &bank_" << bank_index.at(id) << "}, ";
    }
    out << "};\nconst int selection_count = " << selection.size() << ";\n";
    out << "const compiled_bank* const exam_option_banks[3] = {";
    for (const auto& id : option_banks) {
        out << "&bank_" << bank_index.at(id) << ", ";
    }
    out << "};\nconst char* const exam_option_captions[3] = {";
    for (const auto& c : option_captions) {
        out << literal(c) << ", ";
    }
    out << "};\nconst char* const data_word = " << literal(data_word) << ";\n";
    out << "const char* const multi_exam_part_number = " << literal(multi_part) << ";\n";
    out << "} // namespace compiled\n} // namespace zelto\n";

    result.generated = out.str();
    result.bank_count = banks.size();
    result.source_count = source_order.size();
    return result;
}

} // namespace bankc
