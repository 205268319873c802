#pragma once

#include "ui/screens/library/quick_access_items.h"

#include <QList>
#include <QScrollArea>

#include <functional>

namespace quillmere {

class QuickAccessItemView;
class RecipeThumbnailCache;
struct AppSettings;
template <typename T>
class ValueSource;

// The desktop body of quick access for a view size: small rows one under another, medium square
// cards in a grid (5 columns from 1200 px of width, 4 from 900, 3 from 600, else 2; 4 px
// between), or large 120-pixel cards with 12 px around and between. The entries are made again
// for each new list; the places follow the width. Owned by its view; UI thread.
class QuickAccessDesktopList final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessDesktopList)

public:
    static constexpr double kMediumGap = 4;
    static constexpr int kLargeGap = 12;

    QuickAccessDesktopList(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings,
        std::function<void(const QString&)> onOpen, QWidget* parent = nullptr);

    void setItems(const QList<QuickAccessItem>& items, QuickAccessViewSize form);

    static int mediumColumns(double width);
    const QList<QuickAccessItemView*>& entries() const { return m_entries; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    RecipeThumbnailCache& m_thumbnails;
    const ValueSource<AppSettings>& m_settings;
    std::function<void(const QString&)> m_onOpen;
    QWidget* m_content = nullptr;
    QList<QuickAccessItemView*> m_entries;
    QList<QuickAccessItem> m_items;
    QuickAccessViewSize m_form = QuickAccessViewSize::medium;
};

} // namespace quillmere
