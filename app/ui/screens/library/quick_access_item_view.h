#pragma once

#include "database/recipe_summary.h"
#include "ui/screens/library/quick_access_items.h"
#include "ui/widgets/recipe_cards/clamped_title.h"

#include <QWidget>

#include <functional>

namespace quillmere {

class RecipeThumbnailCache;
struct AppSettings;
template <typename T>
class ValueSource;

// One entry of the desktop quick access list, painted in the form of the view size: a small row
// (the source's round mark, the title, the source line, a heart and a chevron), a medium square
// card (the picture under a dark gradient, the source badge, the title and the time) or a large
// 120-pixel row (picture, title, description, times, servings and rating). A click opens the
// recipe. Owned by its list; UI thread.
class QuickAccessItemView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessItemView)

public:
    static constexpr int kSmallHeight = 64;
    static constexpr int kLargeHeight = 120;

    QuickAccessItemView(const QuickAccessItem& item, QuickAccessViewSize form, RecipeThumbnailCache& thumbnails,
        const ValueSource<AppSettings>& settings, std::function<void(const QString&)> onOpen, QWidget* parent = nullptr);

    const QuickAccessItem& item() const { return m_item; }
    QuickAccessViewSize form() const { return m_form; }
    // The source line of a small row and the time label of a medium or large card, as painted.
    QString subtitle() const;
    QString timeLabel() const;

    // The colour of a source's marks under the widget's theme.
    static QColor sourceColor(QuickAccessSource source, const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintSmall(QPainter& painter);
    void paintMedium(QPainter& painter);
    void paintLarge(QPainter& painter);
    void paintBadge(QPainter& painter, const QPointF& topLeft);

    QuickAccessItem m_item;
    RecipeSummary m_summary;
    QString m_title; // the display title
    QuickAccessViewSize m_form;
    RecipeThumbnailCache& m_thumbnails;
    const ValueSource<AppSettings>& m_settings;
    std::function<void(const QString&)> m_onOpen;
    ClampedTitle m_lines;
    bool m_hovered = false;
};

} // namespace quillmere
