#pragma once

#include <QMargins>

class QScrollArea;
class QWidget;

namespace quillmere {

// Makes `scroll` a plain vertical scroller whose content is a column centred in it, at most
// maxWidth wide inside the margins, and returns that column for the page to fill (its layout is
// the caller's). The column is centred inside the scrolled area rather than the scroller inside
// the page, so the scroll bar stays at the window's edge. The scroller owns the column.
QWidget* centredScrollColumn(QScrollArea* scroll, int maxWidth, const QMargins& margins);

} // namespace quillmere
