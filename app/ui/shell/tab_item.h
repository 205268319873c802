#pragma once

#include "ui/shell/shell_navigation.h"

#include <QAbstractButton>

class QVariantAnimation;

namespace quillmere {

// One place of the phone tab bar and of the navigation rail: icon in a pill, label below, and
// a count badge on the icon. Announced as one selectable button. The pill widens and fills
// when the item is selected. Owned by the bar; GUI thread.
class TabItem final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabItem)

public:
    TabItem(MobileTab tab, const QString& label, QWidget* parent = nullptr);

    MobileTab tab() const { return m_tab; }
    bool isSelected() const { return m_selected; }
    int badgeCount() const { return m_badgeCount; }
    // The badge text: empty below 1, "99+" from 100.
    static QString badgeText(int count);

    void setSelected(bool selected);
    void setBadgeCount(int count);
    void setLabel(const QString& label);

    QSize sizeHint() const override { return {64, 56}; }

    static constexpr int kPillMs = 180;
    static constexpr double kPillWidth = 40;
    static constexpr double kSelectedPillWidth = 56;
    // The pill as painted now; between the two looks while the selection animates.
    double pillWidth() const;
    QColor pillFill() const;
    QVariantAnimation* pillAnimation() const { return m_pillAnimation; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void updateAccessibleName();

    MobileTab m_tab = MobileTab::Home;
    QString m_label;
    bool m_selected = false;
    int m_badgeCount = 0;
    double m_selection = 0; // 0 unselected .. 1 selected, eased
    QVariantAnimation* m_pillAnimation = nullptr;
};

// Marks the item of the index selected and puts the count on the Shopping item alone.
void updateTabItems(const QList<TabItem*>& items, int selectedIndex, int shoppingCount);

} // namespace quillmere
