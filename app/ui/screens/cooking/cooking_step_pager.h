#pragma once

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace quillmere {

// The step pages of cooking mode side by side, one filling the view at a time; moving to
// another slides over 300 ms, easing in and out. The current page survives the pager being
// hidden and shown again. Owned by the cooking screen; GUI thread.
class CookingStepPager final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingStepPager)

public:
    static constexpr int kSlideMs = 300;

    explicit CookingStepPager(QWidget* parent = nullptr);

    // Takes the pages; the first is current.
    void setPages(const QList<QWidget*>& pages);
    int count() const { return int(m_pages.size()); }
    int current() const { return m_current; }
    QWidget* page(int index) const { return m_pages.value(index); }
    void slideTo(int index);
    QVariantAnimation* animation() const { return m_animation; }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QList<QWidget*> m_pages;
    int m_current = 0;
    // The left edge of the view, in page widths.
    double m_offset = 0;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
