#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class TabItem;

// The 84 px column of the medium layout: app icon, search, the four main tabs and More at the
// bottom, on the chrome tone. Reports a chosen tab index; navigating is the shell's job.
// Owned by the shell; GUI thread.
class NavigationRail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavigationRail)

public:
    static constexpr int kWidth = 84;

    NavigationRail(std::function<void(int)> onSelect, std::function<void()> onSearch, QWidget* parent = nullptr);

    // The selected tab index and the count on the Shopping tab.
    void setState(int selectedIndex, int shoppingCount);
    void retranslate();
    const QList<TabItem*>& items() const { return m_items; }
    QWidget* searchButton() const { return m_search; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TabItem*> m_items;
    QWidget* m_search = nullptr;
};

} // namespace quillmere
