#pragma once

#include "content/records.h"

#include <QString>

// The question page: the HTML document the question window shows for the question on
// display. The document is page_script + the page prefix + build_question_page(current)
// + "</body></html>"; element names ("frm", "radio1", "ans1".."ans6", "txt_fill",
// "Exhibit1") are what the answer capture reads back.
namespace zelto {

// The page body for q (quiz_state.current). Rewrites the first picture reference of
// q's question, explanation and answers to name data_folder; a font_size below 1 is
// set to 12 first.
QString build_question_page(question_rec& q);

// The text of "q_bottom.ini" in app_folder, every line followed by CR LF. Throws
// run_error (File not found) when the file cannot be read.
QString read_page_prefix();

// The table row of the tab strip; tab `active` is drawn with its "_active.gif" picture.
QString build_tab_strip(int active);

// data_folder + name.
QString content_path(const QString& name);

// The two script elements written in front of every question page: no context menu,
// no mouse selection, script errors swallowed.
QString build_page_script();

// The media player block for a tutor clip address.
QString build_media_player(const QString& url);

// The address of a tutor clip on the maker's site (".wmv" added when the name has no
// media extension).
QString tutor_clip_address(const QString& clip);

// Inserts folder right after the first double quote that follows the first "<img src"
// of the text. Only the first picture of a text is rewritten.
QString with_first_picture_in(const QString& text, const QString& folder);
// The same with data_folder.
QString with_picture_folder(const QString& text);

// Where a student without the media player can get it.
QString media_player_download_page();

// The text a student typed, as it is written into the page's text box: quotes and
// apostrophes removed, the rest HTML-escaped.
QString typed_text_for_page(const QString& typed);

} // namespace zelto
