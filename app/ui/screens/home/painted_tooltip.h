#pragma once

class QHelpEvent;
class QString;
class QWidget;

namespace quillmere {

// Answers a tooltip request of a painted widget whose parts have tips of their own: shows the
// part's tip at the pointer, or hides a tip left over from another part when it has none.
void answerPaintedTooltip(QWidget* widget, const QHelpEvent& help, const QString& tip);

} // namespace quillmere
