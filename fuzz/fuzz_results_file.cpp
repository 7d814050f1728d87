// The results-file reader on any bytes: no crash, every record read as a flag, and
// the file it writes back reads to the same flags again.

#include "fuzz_check.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/results_file.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

using namespace zelto;

namespace {

void read_from(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    read_results_records(buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int k = 1; k <= question_slots; ++k) {
        quiz_state.wrong_last_time[k] = QStringLiteral("0");
    }
    read_from(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (int k = 1; k <= question_slots; ++k) {
        fuzz_check(!quiz_state.wrong_last_time[k].isEmpty(), "every slot holds a flag");
    }
    const QByteArray written = results_file_text();
    read_from(written);
    fuzz_check(results_file_text() == written, "a written results file reads back to the same flags");
    return 0;
}
