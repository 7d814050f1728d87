#pragma once

#include <QString>

#include <vector>

// The check for a newer release: what the fetched release file says against the
// loaded exam's release, and which page offers the download.
namespace zelto {

// The local copy "Version.txt" in the program folder.
QString release_copy_path(const QString& app_folder);

// The copy's contents: the fetched text as one quoted item and a line break.
QByteArray release_copy_text(const QString& fetched);

// Writes the copy, replacing any earlier one as a whole. Throws run_error when it
// cannot be written.
void write_release_copy(const QString& path, const QString& fetched);

// The newest release the copy names: its last line that still holds something once
// every double quote is removed ("" when none does).
QString newest_release_line(const QByteArray& copy_text);

enum class update_verdict { update_available, latest_version, no_connection };

// Numerically newer than `release`: an update. Otherwise, compared as text greater
// than "4.0": the latest version. Anything else: no connection.
update_verdict judge_release(const QString& newest, const QString& release);

// The message for a verdict (the update offer is asked with OK and Cancel).
QString update_message(update_verdict verdict);
inline const QString update_title = QStringLiteral("Update Available");

// Download pages by part-number range; part numbers in no range get the licence page.
struct download_range {
    int first;
    int last;
    QString address; // a full address, or a path on the maker's site
};
const std::vector<download_range>& download_ranges();
QString download_page(const QString& part_number);

} // namespace zelto
