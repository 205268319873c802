#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

// Pages side by side that slide horizontally: animateToPage glides over 300 ms (ease in-out), a
// horizontal mouse drag moves them with the pointer and settles on the next page once dragged
// past a fifth of the width (else back), and a horizontal wheel swipe turns one page. The view
// reports the page nearest the centre whenever that changes, during a glide too; owners follow
// that report rather than what they asked for. Takes over the pages. Owned by its parent; UI
// thread.
class SlidingPageView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlidingPageView)

public:
    static constexpr int kGlideMs = 300;
    static constexpr double kSettleFraction = 0.2;

    SlidingPageView(const QList<QWidget*>& pages, int initialPage, QWidget* parent = nullptr);

    int count() const { return int(m_pages.size()); }
    // Where the view stands, in pages: 1.5 is halfway between the second and the third.
    double position() const { return m_position; }
    // The page last reported.
    int currentPage() const { return m_reported; }
    QWidget* page(int index) const { return m_pages.value(index); }
    QVariantAnimation* animation() const { return m_glide; }

    void animateToPage(int page);
    // Jumps without a glide.
    void setPosition(double position);

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void placePages();

    QList<QWidget*> m_pages;
    double m_position = 0;
    int m_reported = 0;
    QVariantAnimation* m_glide = nullptr;
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartPosition = 0;
    double m_wheelTravel = 0;
};

} // namespace quillmere
