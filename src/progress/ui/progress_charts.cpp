/*
 * Looks up the chart module's entry point through program_module_function and calls it; without
 * the symbol it returns nullptr and leaves *failure as that lookup set it.
 */
#include "progress/ui/progress_charts.h"

#include "shell/program_module.h"

namespace zelto {

progress_charts* make_progress_charts(QWidget* parent, QString* failure) {
    const auto make = reinterpret_cast<make_progress_charts_function>(program_module_function(
        QString::fromLatin1(progress_charts_module), make_progress_charts_symbol, failure));
    return make != nullptr ? make(parent) : nullptr;
}

} // namespace zelto
