// The INI reader on any text. The input's first line is the section, its second the
// key, the rest the file. No crash; a value comes back cut to 59 characters, without
// blanks at its ends and without a NUL; a missing key gives the file's path.

#include "fuzz_check.h"

#include "shell/ini_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace zelto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const QString file = QDir(folder.path()).filePath(QStringLiteral("out.ini"));

    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype first_end = input.indexOf('\n');
    const qsizetype second_end = first_end < 0 ? -1 : input.indexOf('\n', first_end + 1);
    const QString section = QString::fromLatin1(input.left(first_end < 0 ? input.size() : first_end));
    const QString key =
        first_end < 0
            ? QString()
            : QString::fromLatin1(input.mid(first_end + 1, second_end < 0 ? -1 : second_end - first_end - 1));
    const QByteArray text = second_end < 0 ? QByteArray() : input.mid(second_end + 1);
    {
        QFile out(file);
        fuzz_check(out.open(QIODevice::WriteOnly) && out.write(text) == text.size(), "the file is written");
    }

    const QString value = read_ini_value(section, key, file);
    fuzz_check(value.size() <= 59, "at most 59 characters come back");
    fuzz_check(!value.contains(QChar(0)), "the value is cut at a NUL");
    fuzz_check(!value.startsWith(QLatin1Char(' ')) && !value.endsWith(QLatin1Char(' ')),
               "the value is trimmed of blanks");

    QFile in(file);
    fuzz_check(in.open(QIODevice::ReadOnly), "the file is read");
    if (find_ini_value(in, section, key).isNull()) {
        fuzz_check(value == file.left(59).trimmed(), "a missing key gives the file's path");
    }
    return 0;
}
