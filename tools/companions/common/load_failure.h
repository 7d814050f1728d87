#pragma once

#include <QString>

namespace zelto::companion {

// An exercise that cannot be loaded: the student is told why, and a result that
// grades the question wrong is left behind (`failure_content` written to
// `file_name` in `folder`), so that the engine never reads an older result.
void report_load_failure(const QString& title, const QString& message, const QString& folder,
                         const QString& file_name, const QString& failure_content);

} // namespace zelto::companion
