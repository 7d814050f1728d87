/*
 * Finds the browser engine module and checks it before it is loaded. The path comes from a folder
 * that can be overridden. browser_module_problem maps the file and asks is_whole_library whether
 * it is a complete shared library for this machine. browser_module_message turns the problem it
 * finds into the text a student sees. The override lives in a function-local static, so
 * set_browser_module_folder affects every later path.
 */
#include "shell/browser_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <elf.h>

#include <cstring>
#include <type_traits>

namespace zelto {

namespace {

// The ELF records of this machine's word size.
using elf_header = std::conditional_t<sizeof(void*) == 8, Elf64_Ehdr, Elf32_Ehdr>;
using elf_part = std::conditional_t<sizeof(void*) == 8, Elf64_Phdr, Elf32_Phdr>;

// Empty until a folder is set; empty means the default folder.
QString& module_folder() {
    static QString folder;
    return folder;
}

// The ELF header and every part that the loader maps lie within the file, for this
// machine's class and architecture: a file cut short would be mapped past its end and
// the program would die when it touched that part.
bool is_whole_library(const QByteArray& file) {
    const auto size = static_cast<quint64>(file.size());
    // Too short to hold even the ELF header.
    if (size < sizeof(elf_header)) {
        return false;
    }
    elf_header header;
    // The bytes are copied into the structs, so no struct is read in place at an offset that may
    // be misaligned.
    std::memcpy(&header, file.constData(), sizeof header);
    const bool native = std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
                        header.e_ident[EI_CLASS] == (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) &&
                        header.e_type == ET_DYN &&
#if defined(__x86_64__)
                        header.e_machine == EM_X86_64;
#elif defined(__aarch64__)
                        header.e_machine == EM_AARCH64;
#else
                        // On other architectures the machine field is not checked.
                        true;
#endif
    // The entry size must equal the struct the loop copies; otherwise each entry would be read at
    // the wrong stride.
    if (!native || header.e_phentsize != sizeof(elf_part) || header.e_phnum == 0) {
        return false;
    }
    // Computed in 64 bits. For example, e_phoff 64 with 9 entries of 56 bytes ends at 568, which
    // must not pass the file size.
    const quint64 table_end = header.e_phoff + quint64(header.e_phnum) * sizeof(elf_part);
    if (header.e_phoff > size || table_end > size) {
        return false;
    }
    // The section header table, when there is one, must also lie within the file.
    if (header.e_shnum != 0 && header.e_shoff + quint64(header.e_shnum) * header.e_shentsize > size) {
        return false;
    }
    bool loads_anything = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        elf_part part;
        std::memcpy(&part, file.constData() + header.e_phoff + i * sizeof(elf_part), sizeof part);
        if (part.p_type == PT_LOAD || part.p_type == PT_DYNAMIC) {
            // p_offset is checked first, so size - p_offset cannot wrap and the sum is never
            // formed.
            if (part.p_offset > size || part.p_filesz > size - part.p_offset) {
                return false;
            }
            loads_anything = true;
        }
    }
    // A library with no loadable or dynamic part is rejected.
    return loads_anything;
}

} // namespace

QString browser_module_path() {
    // An empty override falls back to the "engine" sub-folder of the executable's folder.
    const QString folder = module_folder().isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/engine")
                               : module_folder();
    return folder + QStringLiteral("/zelto_browser.so");
}

void set_browser_module_folder(const QString& folder) {
    module_folder() = folder;
}

std::optional<QString> browser_module_problem(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return QStringLiteral("is missing");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot be read");
    }
    // Mapped, not read: the module is large and only its headers are looked at.
    const qint64 size = file.size();
    // An empty file is not mapped, and it counts as damaged, as does a failed mapping.
    uchar* data = size > 0 ? file.map(0, size) : nullptr;
    const bool whole = data != nullptr &&
                       is_whole_library(QByteArray::fromRawData(reinterpret_cast<const char*>(data), size));
    if (!whole) {
        return QStringLiteral("is damaged");
    }
    return std::nullopt;
}

std::optional<QString> browser_module_problem() {
    return browser_module_problem(browser_module_path());
}

QString browser_module_message(const QString& problem) {
    return QStringLiteral(
               "The questions cannot be shown: the browser module %1 %2. Please reinstall the program "
               "(package zelto-practice-tests) and start the quiz again.")
        .arg(QDir::toNativeSeparators(browser_module_path()), problem);
}

} // namespace zelto
