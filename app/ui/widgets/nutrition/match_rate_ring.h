#pragma once

#include <QColor>
#include <QWidget>

namespace quillmere {

// The results view's match ring: a 56 px ring with a 6 px stroke filled to the match share,
// the rounded percentage in its centre. Owned by its parent; GUI thread.
class MatchRateRing final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatchRateRing)

public:
    static constexpr int kSize = 56;
    static constexpr int kStroke = 6;

    MatchRateRing(double percentage, const QColor& color, const QColor& track, QWidget* parent = nullptr);

    // "80%" for 79.6.
    QString centreText() const;
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_percentage = 0;
    QColor m_color;
    QColor m_track;
};

} // namespace quillmere
