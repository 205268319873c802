#pragma once

#include "ui/widgets/community/meta_seg.h"

#include <QList>
#include <QWidget>

#include <optional>

class QPainter;

namespace quillmere {

struct AppColors;

// One run of small facts with "  ·  " between them (muted), each fact in the secondary ink and
// the first occurrence of its bold part in ink at weight 600. Size 12 compact, else 13; line
// height 1.3; cut with an ellipsis after `maxLines`, else wrapped. Facts that are none drop out;
// with none left it takes no room. The paint routine serves the painted cards; the widget is
// its thin shell. Server texts are drawn as plain text. Owned by its parent; GUI thread.
class MetaLine final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetaLine)

public:
    enum class Role { separator, plain, bold };
    struct Span {
        QString text;
        Role role = Role::plain;
        bool operator==(const Span&) const = default;
    };

    static inline const QString kSeparator = QStringLiteral("  ·  ");

    MetaLine(QList<std::optional<MetaSeg>> segments, bool compact, std::optional<int> maxLines, QWidget* parent = nullptr);

    static QList<Span> spans(const QList<std::optional<MetaSeg>>& segments);
    // The height the spans take at `width` (0 without spans).
    static double heightFor(const QWidget* styleSource, const QList<Span>& spans, double width, bool compact, std::optional<int> maxLines);
    // The width of the spans on one line, uncut.
    static double naturalWidth(const QWidget* styleSource, const QList<Span>& spans, bool compact);
    static void paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, const QList<Span>& spans, bool compact,
        std::optional<int> maxLines, const AppColors& colors);

    const QList<Span>& currentSpans() const { return m_spans; }
    // The text as drawn, without the cut.
    QString text() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Span> m_spans;
    bool m_compact = false;
    std::optional<int> m_maxLines;
};

} // namespace quillmere
