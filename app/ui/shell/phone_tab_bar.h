#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class TabItem;

// The 64 px bottom bar of narrow windows: the five tabs sharing the width, on the chrome tone
// with a hairline along the top. Reports a chosen tab index. Owned by the shell; GUI thread.
class PhoneTabBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhoneTabBar)

public:
    static constexpr int kHeight = 64;

    explicit PhoneTabBar(std::function<void(int)> onSelect, QWidget* parent = nullptr);

    // The selected tab index and the count on the Shopping tab.
    void setState(int selectedIndex, int shoppingCount);
    void retranslate();
    const QList<TabItem*>& items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<TabItem*> m_items;
};


} // namespace quillmere
