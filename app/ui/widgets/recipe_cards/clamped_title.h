#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace quillmere {

// A card title laid out in at most two lines at a width, the second cut with an ellipsis when
// the text needs more. Measured once per title, font and width and then kept, so repainting a
// grid does not lay text out again; the measuring layout is dropped at once. UI thread.
class ClampedTitle {
public:
    static constexpr double kLineHeight = 1.28;
    static constexpr int kMaxLines = 2;

    struct Lines {
        QString first;
        QString second; // empty when the title fits on one line
        bool cut = false; // the text needed more than two lines
    };

    const Lines& lay(const QString& title, const QFont& font, int width);
    int measurements() const { return m_measurements; }

private:
    QHash<QString, Lines> m_lines;
    int m_measurements = 0;
};

} // namespace quillmere
